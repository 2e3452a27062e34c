#pragma once
// What is being played for the whole run: the ordered song list, the current
// song, mode, difficulty, run and week scores and the week the week panel
// shows. Starts runs, picks the next and previous song, opens story weeks and
// writes the song, week and story best scores.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/DifficultMode.h"
#include "game/gameplay/SessionLevel.h"
#include "game/gameplay/Song.h"

class SongData;

enum class GameMode { FreePlay = 0, StoryMode = 1 };

class LevelController : public engine::Component {
 public:
  static constexpr const char* kWeekUnlockKey = "current-week-unlock";

  // The one live instance; empty once its object is destroyed.
  static inline engine::Ref<LevelController> ins;

  // Ordered by ascending week.
  std::shared_ptr<SongData> songData;
  // Where a free-play song that is not in the song data is looked up (the server's songs).
  std::shared_ptr<ISongCatalogue> catalogue;
  int currentSongId = 0;
  GameMode gameMode = GameMode::StoryMode;
  DifficultMode gameDifficultMode = DifficultMode::normal;
  int currentScore = 0;
  int currentWeek = 0;
  bool isSwapCharacter = false;
  int weekScore = 0;
  int weekScoreWeek = 0;
  bool isTryWeek = false;
  // Set when a story song is left for the title screen: the mode screen then opens on the
  // week panel, so the week is one tap from being played again.
  bool backFromStory = false;

  void Awake() override;
  void OnDestroy() override;

  // Empty only when the song list is.
  std::optional<Song> GetCurrentSong() const;
  std::vector<Song> GetWeekSong(int week) const;
  int GetMaxWeek() const;
  // False (logged, nothing changed) for a story week without songs, and for an id that is
  // neither in the song data nor, in free play, in the catalogue.
  bool StartGame(GameMode mode, const std::string& levelId, bool isTryWeek);
  std::optional<Song> NextSong();
  std::optional<Song> PreviousSong();
  void AddScore(int score);
  bool CanUnlockSong() const;

  // The stored highest open week.
  static int GetWeekUnlock();

  // Debug console operations on the live instance. An index outside the list
  // is refused (logged); an unknown week or id sets index 0 and does not reload.
  static void ChangeLevel(int index);
  static void NextLevel();
  static void ChangeWeek(int week);
  static void ChangeLevelId(const std::string& id);

  // The play session's view of the live controller.
  static std::shared_ptr<ISessionLevel> Session();

 private:
  const std::vector<Song>& songs() const;
  // The free-play list of a song only the catalogue knows; empty otherwise.
  std::vector<Song> catalogueSongs_;
  int IndexOf(const std::string& id) const;
  static void Reload();
  void RegisterCommands();
};
