#pragma once
// What a play session needs from the level controller: the song to play, its
// difficulty and mode, the score write-back and the next or previous song.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/DifficultMode.h"
#include "game/gameplay/Song.h"

class ISessionLevel {
 public:
  virtual ~ISessionLevel() = default;
  virtual std::optional<Song> currentSong() const = 0;
  virtual int currentSongId() const = 0;
  virtual DifficultMode difficulty() const = 0;
  virtual bool isStoryMode() const = 0;
  virtual bool isSwapCharacter() const = 0;
  virtual void SetSwapCharacter(bool on) = 0;
  // Stores the score of the song just played (high score kept when higher).
  virtual void AddScore(int score) = 0;
  // Moves to the next / previous song; none at the end of the list.
  virtual std::optional<Song> NextSong() = 0;
  virtual std::optional<Song> PreviousSong() = 0;
  virtual bool CanUnlockSong() const = 0;
};

// A level over a plain song list (free play through the list, or one song).
class SongListLevel : public ISessionLevel {
 public:
  static constexpr const char* kHighScorePrefix = "high_score_";

  SongListLevel(std::vector<Song> songs, int index, DifficultMode difficulty, bool storyMode);
  // The built-in list with `songId` current; none when the id is not in the list.
  static std::shared_ptr<SongListLevel> ForSong(const std::string& songId,
                                                DifficultMode difficulty);
  static DifficultMode ParseDifficulty(const std::string& text);
  static std::string DifficultyName(DifficultMode d);

  std::optional<Song> currentSong() const override;
  int currentSongId() const override { return index_; }
  DifficultMode difficulty() const override { return difficulty_; }
  bool isStoryMode() const override { return storyMode_; }
  bool isSwapCharacter() const override { return swap_; }
  void SetSwapCharacter(bool on) override { swap_ = on; }
  void AddScore(int score) override;
  std::optional<Song> NextSong() override;
  std::optional<Song> PreviousSong() override;
  // A story run opens the next song; free play only walks the list.
  bool CanUnlockSong() const override { return storyMode_; }

  static int HighScore(const std::string& songId);

 private:
  std::vector<Song> songs_;
  int index_;
  DifficultMode difficulty_;
  bool storyMode_;
  bool swap_ = false;
};
