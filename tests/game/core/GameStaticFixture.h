#pragma once
// A test world with a fresh preference store and a hand-filled song catalogue
// for GameStatic.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/SongData.h"

namespace gstest {

inline Song MakeSong(const std::string& id, int week = 1) {
  Song s;
  s.id = id;
  s.songName = "Song " + id;
  s.singer = "Singer " + id;
  s.week = week;
  return s;
}

struct FakeCatalogue : ISongCatalogue {
  std::vector<Song> songs;
  std::set<std::string, std::less<>> builtIn, defaultUnlocked, downloadedCharts;
  std::set<std::string> charts, downloadedMusic, packagedMusic;
  int reloads = 0;
  // Called at every default-unlock question (lets a test look inside the set-up).
  std::function<void()> onAsk;

  const std::vector<Song>& PlayableSongs() override { return songs; }
  bool IsBuiltInSong(std::string_view id) override { return builtIn.count(id) > 0; }
  bool IsDefaultUnlocked(std::string_view id) override {
    if (onAsk) onAsk();
    return defaultUnlocked.count(id) > 0;
  }
  bool HasDownloadedChart(std::string_view id) override { return downloadedCharts.count(id) > 0; }
  bool HasChart(const Song& s) override { return charts.count(s.id) > 0; }
  bool HasDownloadedMusic(const Song& s) override { return downloadedMusic.count(s.id) > 0; }
  bool HasPackagedMusic(const Song& s) override { return packagedMusic.count(s.id) > 0; }
  void Reload() override { ++reloads; }
  // Unset: no backend to fetch from. Set: each fetch answers this (true also adds the chart).
  std::optional<bool> fetchAnswer;
  int fetches = 0;
  bool FetchSongData(const Song& s, std::function<void(bool)> done,
                     std::shared_ptr<SongFetchProgress>) override {
    if (!fetchAnswer) return false;
    ++fetches;
    if (*fetchAnswer) charts.insert(s.id);
    done(*fetchAnswer);
    return true;
  }
};

// Reads a value straight from the SQLite file: shows a setter flushed.
inline std::optional<std::string> StoredOnDisk(const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(engine::PlayerPrefs::FilePath().c_str(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class GameStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    GameStatic::ins.reset();
    GameStatic::IsConnectedGooglePlayService = false;
    engine::PlayerPrefs::Open(world.dataDir());
    catalogue = std::make_shared<FakeCatalogue>();
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    GameConstants::ResetToDefaults();
  }

  // Songs s0..s(n-1), all in week 1.
  void Songs(int n) {
    catalogue->songs.clear();
    for (int i = 0; i < n; ++i) catalogue->songs.push_back(MakeSong("s" + std::to_string(i)));
  }

  // Builds the component the way a scene does: references first, then activation.
  GameStatic* Create(bool withSongData = true) {
    engine::GameObject* go = engine::GameObject::Create("GameStatic");
    go->SetActive(false);
    auto* gs = go->AddComponent<GameStatic>();
    gs->catalogue = catalogue;
    if (withSongData) gs->songData = std::make_shared<SongData>();
    go->SetActive(true);
    return gs;
  }

  vktest::TestWorld world;
  std::shared_ptr<FakeCatalogue> catalogue;
};

}  // namespace gstest
