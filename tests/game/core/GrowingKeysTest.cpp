// Two games on one data folder: a best or a count the other stored meanwhile is never
// written back by this one's older copy, for each key the game's own operations raise.
// (Flags set once are only ever written as 1, so they cannot go back.)
#include "game/core/GrowingKeys.h"

#include <functional>

#include "GameStaticFixture.h"
#include "game/ui/PlayCounters.h"

using gstest::GameStaticTest;
using gstest::StoredOnDisk;

namespace {

// The other game's commit, straight into the file this game has open.
void OtherGameStores(const std::string& key, int value) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(engine::PlayerPrefs::FilePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, 'int', ?)",
                         -1, &st, nullptr),
      SQLITE_OK);
  sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, value);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

class GrowingKeys : public GameStaticTest {
 protected:
  void SetUp() override {
    GameStaticTest::SetUp();
    RegisterGrowingKeys();
  }
  void TearDown() override {
    engine::PlayerPrefs::ClearMergeRules();
    GameStaticTest::TearDown();
  }
};

TEST_F(GrowingKeys, WhatAnotherGameStoredIsKept) {
  using engine::PlayerPrefs;
  struct Case {
    const char* key;
    int stored;  // when both games read the store
    int other;   // what the other game stored since
    std::function<void()> mine;
    int expected;
  };
  const Case cases[] = {
      {"high_score_s1", 0, 3105, [] { GameStatic::saveHighScore("s1", 968); }, 3105},
      {"high_score_star_s1", 0, 3, [] { GameStatic::saveHighScoreStar("s1", 1); }, 3},
      {"high_number", 2, 9, [] { GameStatic::saveHighNumber(5); }, 9},
      {"setup_song_data_version", 0, 16, [] { GameStatic::setupStatusListSong(12); }, 16},
      {"current-week-unlock", 1, 3, [] { PlayerPrefs::SetInt("current-week-unlock", 2); }, 3},
      // Counters: both games' increments count.
      {"total_number_song_unlock", 4, 5, [] { GameStatic::countTotalNumberSongUnlock(); }, 6},
      {"number_time_play_song", 7, 9, [] { PlayCounters::Increment("number_time_play_song"); }, 10},
      {"number_time_play_game", 3, 4, [] { PlayCounters::Increment("number_time_play_game"); }, 5},
      {"ads_song_s1", 1, 2,
       [] { GameStatic::setNumberAdsOfSong("s1", GameStatic::getNumberAdsOfSong("s1") + 1); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PlayerPrefs::SetInt(c.key, c.stored);
    ASSERT_TRUE(PlayerPrefs::Save());
    OtherGameStores(c.key, c.other);
    c.mine();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
    EXPECT_EQ(StoredOnDisk(c.key), std::to_string(c.expected));
  }
}

}  // namespace
