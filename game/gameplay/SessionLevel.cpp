/*
 * Walks a song list by index and keeps the best score per song id in PlayerPrefs. The current song
 * is looked up from the index on each call, so NextSong and PreviousSong also change which song
 * AddScore writes to: store a score before moving on.
 */
#include "game/gameplay/SessionLevel.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/gameplay/SongData.h"

SongListLevel::SongListLevel(std::vector<Song> songs, int index, DifficultMode difficulty,
                             bool storyMode)
    : songs_(std::move(songs)), index_(index), difficulty_(difficulty), storyMode_(storyMode) {}

// The whole list goes in, not just the match, so next and previous work from there.
std::shared_ptr<SongListLevel> SongListLevel::ForSong(const std::string& songId,
                                                      DifficultMode difficulty) {
  SongData data = SongData::LoadFromContent();
  for (size_t i = 0; i < data.listSong.size(); ++i) {
    if (data.listSong[i].id == songId)
      return std::make_shared<SongListLevel>(data.listSong, static_cast<int>(i), difficulty, false);
  }
  engine::Log::Error("No built-in song with the id '" + songId + "'");
  return nullptr;
}

// Text other than the exact "easy" and "hard", an empty one included, means normal.
DifficultMode SongListLevel::ParseDifficulty(const std::string& text) {
  if (text == "easy") return DifficultMode::easy;
  if (text == "hard") return DifficultMode::hard;
  return DifficultMode::normal;
}

std::string SongListLevel::DifficultyName(DifficultMode d) {
  switch (d) {
    case DifficultMode::easy:
      return "easy";
    case DifficultMode::hard:
      return "hard";
    default:
      return "normal";
  }
}

std::optional<Song> SongListLevel::currentSong() const {
  if (index_ < 0 || index_ >= static_cast<int>(songs_.size())) return std::nullopt;
  return songs_[index_];
}

int SongListLevel::HighScore(const std::string& songId) {
  return engine::PlayerPrefs::GetInt(kHighScorePrefix + songId, 0);
}

void SongListLevel::AddScore(int score) {
  auto song = currentSong();
  if (!song) return;
  const std::string key = kHighScorePrefix + song->id;
  // Only a strictly higher score is written: with 900 stored, another 900 changes nothing.
  if (score > engine::PlayerPrefs::GetInt(key, 0)) {
    engine::PlayerPrefs::SetInt(key, score);
    engine::PlayerPrefs::Save();
  }
}

std::optional<Song> SongListLevel::NextSong() {
  // At the last song the index stays put: with 3 songs, index 2 gives 3 >= 3.
  if (index_ + 1 >= static_cast<int>(songs_.size())) return std::nullopt;
  ++index_;
  return songs_[index_];
}

std::optional<Song> SongListLevel::PreviousSong() {
  if (index_ <= 0) return std::nullopt;
  --index_;
  return songs_[index_];
}
