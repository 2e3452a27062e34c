#pragma once
// Owns the song of a play session: its chart and music, the beat in step with
// the music, and the chart rows that have become due.
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/gameplay/BPMTick.h"
#include "game/gameplay/ChartData.h"
#include "game/gameplay/DifficultMode.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/gameplay/Song.h"

class GameController;

class MusicController : public BPMTick {
 public:
  using BpmTickCallback = engine::Event<int>;

  engine::Ref<GameController> gameController;
  ChartData levelData;
  int currentSegmentIndex = 0;
  int currentNoteIndex = 0;
  int currentNoteBonus = 0;
  int maxNoteBonus = 0;
  float nextBonusTime = 0;
  bool canStartGame = false;
  bool canGenerateNextNote = true;
  float songLength = 0;
  std::optional<Song> currentSong;
  engine::Ref<MusicPlayer> musicPlayer;
  BpmTickCallback onBPMTick;
  int preTickCount = 0;
  int testRowIndex = 0;
  int testSegmentIndex = 0;
  // Raised once when the music cannot be loaded, so the session can leave.
  engine::Event<> onMusicFailed;
  // Replaces the music player's clock (tests drive the song position by hand).
  std::function<double()> clockOverride;

  void Init(const Song& song, GameController* controller, DifficultMode difficulty);
  void LoadChart(const Song& song, DifficultMode difficulty);
  void resetData();
  void LoadMusic(const Song& song);
  void OnMusicLoaded();
  void OnMusicLoadError();
  void Dispose();

  bool CanStartGame() const { return canStartGame; }
  void SetCanStartGame(bool on) { canStartGame = on; }
  bool CanGenerateNextNote() const { return canGenerateNextNote; }
  void SetCanGenerateNextNote(bool on) { canGenerateNextNote = on; }

  void PlayMusic();
  void PauseMusic();
  // True between PlayMusic and PauseMusic.
  bool isMusicPlaying() const { return musicPlaying_; }
  void SetTimePlayMusic(float seconds);
  float GetCurrentTimePlay() const;
  bool IsOnlineSong() const { return false; }

  std::optional<NoteRow> getNextNotes(bool bonus, float time);
  std::optional<NoteRow> TakeNextRow(float time);
  std::optional<NoteRow> getNextNotesBonusTime(float time);
  std::optional<NoteRow> GetNextNoteByDataForTest(float time);
  int resetDataForRevival(float time);
  int GetGameStarByNotePass(int count) const;
  bool CheckEndSong();

  // Chart name of a song at a difficulty: file name, plus "-easy" / "-hard".
  static std::string ChartName(const Song& song, DifficultMode difficulty);

  void Update() override;
  void OnDestroy() override;

 private:
  void Fire();
  int loadedId_ = 0;
  int errorId_ = 0;
  bool failedRaised_ = false;
  bool musicPlaying_ = false;
};
