/*
 * Checks the static getters and setters of GameStatic against the preference store, mostly with
 * tables of small lambdas that a loop runs and labels on failure. Writes are confirmed through
 * StoredOnDisk, which opens the SQLite file on a second, read-only connection, so a value that
 * only sits in memory fails. No component is created here: the static functions need just the
 * store that the fixture opens in SetUp. Rows of a table usually share that one store and run in
 * order, so a row may build on what earlier rows left behind.
 */
#include <functional>

#include "GameStaticFixture.h"
#include "engine/core/Paths.h"

using gstest::GameStaticTest;
using gstest::StoredOnDisk;
using Ids = std::vector<std::string>;

// Nothing is written before the reads, so the expected values are the getters' own fallbacks.
// Flags, counts and has_value() all pass through std::to_string, which turns false into "0", so
// one string column can hold every kind of result.
TEST_F(GameStaticTest, FreshInstallReadsDefaults) {
  struct Case {
    const char* what;
    std::function<std::string()> read;
    std::string expected;
  } cases[] = {
      {"music", [] { return std::to_string(GameStatic::isMusicEnale()); }, "1"},
      {"sound", [] { return std::to_string(GameStatic::isSoundEnale()); }, "1"},
      {"tutorial", [] { return std::to_string(GameStatic::isTutorial()); }, "0"},
      {"coins", [] { return std::to_string(GameStatic::getPlayerCoin()); }, "0"},
      {"coins granted", [] { return std::to_string(GameStatic::isInitPlayerCoin()); }, "0"},
      {"diamonds", [] { return std::to_string(GameStatic::getNumDiamond()); }, "0"},
      {"coin log", [] { return GameStatic::getLogBuyCoinData().Dump(); }, "[]"},
      {"remove ads", [] { return std::to_string(GameStatic::isRemoveAds()); }, "0"},
      {"banned", [] { return std::to_string(GameStatic::isBanned()); }, "0"},
      {"ad click 3", [] { return std::to_string(GameStatic::isClickAdsID(3)); }, "0"},
      {"ball", [] { return std::to_string(GameStatic::getBallSelected()); }, "0"},
      {"ball 2 owned", [] { return std::to_string(GameStatic::isUnlockBall(2)); }, "0"},
      {"song unlocked", [] { return std::to_string(GameStatic::isSongUnlock("tutorial")); }, "0"},
      {"ads watched", [] { return std::to_string(GameStatic::getNumberAdsOfSong("tutorial")); },
       "0"},
      {"high score", [] { return std::to_string(GameStatic::getHighScore("tutorial")); }, "0"},
      {"stars", [] { return std::to_string(GameStatic::getHighScoreStar("tutorial")); }, "0"},
      {"favourite", [] { return std::to_string(GameStatic::isFavoriteSong("tutorial")); }, "0"},
      {"song name", [] { return GameStatic::getSongName("tutorial"); }, ""},
      {"song info", [] { return std::to_string(GameStatic::getSongInfo("x").has_value()); }, "0"},
      {"total unlocked", [] { return std::to_string(GameStatic::getTotalNumberSongUnlock()); },
       "0"},
      {"last song", [] { return GameStatic::getLastSongID(); }, "tutorial"},
      {"recent unlocks", [] { return std::to_string(GameStatic::getListLastSongsUnlock().size()); },
       "0"},
      {"new songs", [] { return std::to_string(GameStatic::getListNewSongs().size()); }, "0"},
      {"extra songs", [] { return std::to_string(GameStatic::getListSongsExtra().size()); }, "0"},
      {"best count", [] { return std::to_string(GameStatic::getHighNumber()); }, "0"},
      {"set-up done", [] { return std::to_string(GameStatic::isSetupStatusListSong(16)); }, "0"},
      {"song data version", [] { return std::to_string(GameStatic::GetSongDataVersion()); }, "5"},
      {"list version", [] { return std::to_string(GameStatic::getListSongVersion()); }, "5"},
      {"client songs", [] { return std::to_string(GameStatic::getNumberSongClient()); }, "40"},
      {"can continue", [] { return std::to_string(GameStatic::canContinue()); }, "0"},
      {"game config", [] { return GameStatic::getGameConfig(); }, ""},
      {"push id", [] { return GameStatic::getOneSignalPlayerID(); }, ""},
      {"server list",
       [] { return std::to_string(GameStatic::GetListAllSongsFromServer().has_value()); }, "0"},
      {"new server list",
       [] { return std::to_string(GameStatic::GetListNewSongsFromServer().has_value()); }, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  // Reading creates nothing on disk.
  EXPECT_FALSE(engine::Paths::FileExists(world.dataDir() + "/list_all_songs_from_server.dat"));
}

// Row order matters. The row adding -20 coins expects 50 because the row before stored 70, and
// countTotalNumberSongUnlock expects 6 because the total was just set to 5. Moving or removing
// such a row changes what the next one should find.
TEST_F(GameStaticTest, EverySetterWritesItsKeyAndFlushes) {
  struct Case {
    std::function<void()> write;
    const char* key;
    // Text form of the value as SQLite returns it, so numbers are given as strings too.
    const char* stored;
  } cases[] = {
      {[] { GameStatic::saveMusicSetting(false); }, "music", "0"},
      {[] { GameStatic::saveSoundSetting(false); }, "sound", "0"},
      {[] { GameStatic::setTutorial(1); }, "tutorial", "1"},
      {[] { GameStatic::setPlayerCoin(70); }, "player_coin", "70"},
      {[] { GameStatic::addPlayerCoin(-20); }, "player_coin", "50"},
      {[] { GameStatic::setInitPlayerCoinStatus(1); }, "init_player_coin_status", "1"},
      {[] { GameStatic::addDiamond(4); }, "num_diamond", "4"},
      {[] { GameStatic::setRemoveAdsFlag(1); }, "remove_ads", "1"},
      {[] { GameStatic::setBannedStatus(1); }, "is_banned", "1"},
      {[] { GameStatic::setClickAdsID(7, 2); }, "click_ads_7", "2"},
      {[] { GameStatic::saveBallSelected(3); }, "ball_id", "3"},
      {[] { GameStatic::unLockBall(3); }, "unlock_ball_3", "1"},
      {[] { GameStatic::setSongStatus("a", 1); }, "unlock_song_a", "1"},
      {[] { GameStatic::setNumberAdsOfSong("a", 2); }, "ads_song_a", "2"},
      {[] { GameStatic::saveHighScore("a", 900); }, "high_score_a", "900"},
      {[] { GameStatic::saveHighScoreStar("a", 2); }, "high_score_star_a", "2"},
      {[] { GameStatic::setFavoriteSong("a", 1); }, "favorite_song_a", "1"},
      {[] { GameStatic::setSongName("a", "Gió"); }, "song_name_a", "Gió"},
      {[] { GameStatic::setSingerName("a", "Lam"); }, "singer_name_a", "Lam"},
      {[] { GameStatic::setSongInfo("a", "{}"); }, "song_info_a", "{}"},
      {[] { GameStatic::setTotalNumberSongUnlock(5); }, "total_number_song_unlock", "5"},
      {[] { GameStatic::countTotalNumberSongUnlock(); }, "total_number_song_unlock", "6"},
      {[] { GameStatic::setLastSongID("b"); }, "last_song_id", "b"},
      {[] { GameStatic::setLastSongsUnlock("b"); }, "last_songs_unlock", "b"},
      {[] { GameStatic::setListNewSong("n1,n2"); }, "list_new_song_id", "n1,n2"},
      {[] { GameStatic::addSongExtra("e1"); }, "list_song_extra_id", "e1"},
      {[] { GameStatic::addSongExtra("e2"); }, "recent_add_new_songs", "1"},
      {[] { GameStatic::saveHighNumber(12); }, "high_number", "12"},
      {[] { GameStatic::setupStatusListSong(16); }, "setup_song_data_version", "16"},
      {[] { GameStatic::SetSongDataVersion(6); }, "song_data_version", "6"},
      {[] { GameStatic::setListSongVersion(7); }, "list_song_version", "7"},
      {[] { GameStatic::setNumberSongClient(41); }, "number_song_client", "41"},
      {[] { GameStatic::saveGameData("save"); }, "game_data", "save"},
      {[] { GameStatic::setGameConfig("c1"); }, "game_config", "c1"},
      {[] { GameStatic::SetGameConfig("c2"); }, "game_config", "c2"},
      {[] { GameStatic::setOneSignalPlayerID("p"); }, "one_signal_player_id", "p"},
  };
  for (const auto& c : cases) {
    // Each write is checked before the next one runs, since later rows reuse keys: game_config
    // holds c1 after one row and c2 after the next.
    c.write();
    EXPECT_EQ(StoredOnDisk(c.key), std::optional<std::string>(c.stored)) << c.key;
  }
  // These lines rely on what the table left in the store: e1 and e2 were added in that order,
  // game_data holds a save, and 4 diamonds less 1 make 3, which addDiamond returns as the new
  // balance.
  EXPECT_EQ(GameStatic::getListSongsExtra(), (Ids{"e1", "e2"}));
  EXPECT_TRUE(GameStatic::canContinue());
  EXPECT_EQ(GameStatic::addDiamond(-1), 3);
}

// A save reports true only if it stored something, and a tie does not count: 100 after 100 is
// turned down. Stars are capped at 3, so saving 5 reports a write and reads back as 3, after which
// saving 3 is a tie. Song b starts from its own record, untouched by the one of song a.
TEST_F(GameStaticTest, BestValuesAreWrittenOnlyWhenHigher) {
  // One save followed by one read. Reading back after a refused save shows that the old best
  // survived it.
  struct Step {
    std::function<bool()> save;
    bool wrote;
    std::function<int()> read;
    int after;
  } steps[] = {
      {[] { return GameStatic::saveHighScore("a", 100); }, true,
       [] { return GameStatic::getHighScore("a"); }, 100},
      {[] { return GameStatic::saveHighScore("a", 100); }, false,
       [] { return GameStatic::getHighScore("a"); }, 100},
      {[] { return GameStatic::saveHighScore("a", 40); }, false,
       [] { return GameStatic::getHighScore("a"); }, 100},
      {[] { return GameStatic::saveHighScore("a", 0); }, false,
       [] { return GameStatic::getHighScore("a"); }, 100},
      {[] { return GameStatic::saveHighScoreStar("a", 5); }, true,
       [] { return GameStatic::getHighScoreStar("a"); }, 3},
      {[] { return GameStatic::saveHighScoreStar("a", 3); }, false,
       [] { return GameStatic::getHighScoreStar("a"); }, 3},
      {[] { return GameStatic::saveHighScoreStar("b", 1); }, true,
       [] { return GameStatic::getHighScoreStar("b"); }, 1},
      {[] { return GameStatic::saveHighScoreStar("b", 0); }, false,
       [] { return GameStatic::getHighScoreStar("b"); }, 1},
      {[] { return GameStatic::saveHighNumber(3); }, true,
       [] { return GameStatic::getHighNumber(); }, 3},
      {[] { return GameStatic::saveHighNumber(2); }, false,
       [] { return GameStatic::getHighNumber(); }, 3},
  };
  int i = 0;
  for (const auto& s : steps) {
    // The save has to come before the read, and it runs once per step because it changes the store
    // that the following steps start from. The rows carry no name, so the index tells which one
    // failed.
    EXPECT_EQ(s.save(), s.wrote) << "step " << i;
    EXPECT_EQ(s.read(), s.after) << "step " << i;
    ++i;
  }
}

// The list is stored as comma-separated text with the oldest id first. Adding c to "a,b" drops a
// from the front and puts c at the end.
TEST_F(GameStaticTest, RecentUnlocksKeepTheNewestTwo) {
  GameStatic::setLastSongsUnlock("a");
  // The result is an optional, so this comparison also fails when the key is absent: an empty
  // optional equals no text, not even "".
  EXPECT_EQ(StoredOnDisk("last_songs_unlock"), "a");
  GameStatic::setLastSongsUnlock("b");
  EXPECT_EQ(StoredOnDisk("last_songs_unlock"), "a,b");
  GameStatic::setLastSongsUnlock("c");
  EXPECT_EQ(StoredOnDisk("last_songs_unlock"), "b,c");
  EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (Ids{"b", "c"}));
  // A list written longer from elsewhere still shrinks to the newest ones.
  GameStatic::setListLastSongsUnlock("p,q,r,s");
  // Five ids are in play here and three must go in a single call. Dropping just one id per call
  // would leave q,r,s,t instead of s,t.
  GameStatic::setLastSongsUnlock("t");
  EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (Ids{"s", "t"}));
}

// The three lists follow one parsing rule: pieces between commas that are empty are dropped. So
// ",a,,b," gives a and b, and an empty text gives an empty list, not a list with one empty id.
TEST_F(GameStaticTest, CommaListsNeverHoldEmptyIds) {
  struct Case {
    const char* text;
    Ids ids;
  } cases[] = {
      {"", {}}, {",", {}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {",a,,b,", {"a", "b"}},
  };
  for (const auto& c : cases) {
    GameStatic::setListNewSong(c.text);
    EXPECT_EQ(GameStatic::getListNewSongs(), c.ids) << c.text;
    GameStatic::setListSongsExtra(c.text);
    EXPECT_EQ(GameStatic::getListSongsExtra(), c.ids) << c.text;
    GameStatic::setListLastSongsUnlock(c.text);
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(), c.ids) << c.text;
  }
  // Texts written straight into the store by an older build read the same way.
  engine::PlayerPrefs::SetString("last_songs_unlock", ",x,");
  // No setter has touched this text, so the filtering must also work on the reading side; ",x,"
  // still yields a single id.
  EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (Ids{"x"}));

  // Both lists are emptied first so that anything a refused call added would show up below.
  GameStatic::setListSongsExtra("");
  vktest::LogCapture log;
  // Clearing the whole list with an empty text is allowed and must not log a refusal, although the
  // capture is already running. The three refusals counted below come from the calls that add a
  // single id. An id such as "a,b" is turned down because the comma would make it read back as two
  // ids.
  GameStatic::setListLastSongsUnlock("");
  GameStatic::setLastSongsUnlock("");
  GameStatic::addSongExtra("");
  GameStatic::addSongExtra("a,b");
  // The key is still present and holds an empty text; clearing the list does not delete it.
  EXPECT_EQ(StoredOnDisk("last_songs_unlock"), "");
  EXPECT_EQ(GameStatic::getListSongsExtra().size(), 0u);
  EXPECT_EQ(log.Count("refused"), 3);
}

// With no song unlocked one ad or one star is enough; from one unlocked song upwards three are
// needed. A count of -1 is answered like 0.
TEST_F(GameStaticTest, UnlockRuleTables) {
  struct Case {
    int unlocked, ads, stars;
  } cases[] = {
      {0, 1, 1}, {1, 3, 3}, {7, 3, 3}, {50, 3, 3}, {99998, 3, 3}, {99999, 3, 3}, {-1, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameStatic::getNumberAdsNeedToUnLock(c.unlocked), c.ads) << c.unlocked;
    EXPECT_EQ(GameStatic::getNumberStarNeedToUnLock(c.unlocked), c.stars) << c.unlocked;
  }
  // The rules read the constants record, so a changed default applies.
  GameConstants::defaultAdsToUnlock = 9;
  // For 99999 the answer comes from defaultAdsToUnlock: 3 with the defaults in the table above, 9
  // after the change. TearDown resets the constants, so the 9 does not leak into the next test.
  EXPECT_EQ(GameStatic::getNumberAdsNeedToUnLock(99999), 9);
}

// The log is one JSON array, oldest purchase first, compared as exact text, so the order of the
// fields counts as well. The last argument of logBuyCoin leaves no trace in the entry: the calls
// with true and false store the same four fields.
TEST_F(GameStaticTest, CoinPurchaseLog) {
  GameStatic::logBuyCoin("pack_small", 100, 150, "t-1", true);
  GameStatic::logBuyCoin("pack_big", 500, 650, "t-2", false);
  EXPECT_EQ(StoredOnDisk("log_buy_coin_data"),
            R"([{"pack_id":"pack_small","coin_add":100,"player_coin":150,"transaction_id":"t-1"},)"
            R"({"pack_id":"pack_big","coin_add":500,"player_coin":650,"transaction_id":"t-2"}])");
  GameStatic::clearLogBuyCoinData();
  // Clearing removes the key itself instead of storing "[]", so no row is found.
  EXPECT_FALSE(StoredOnDisk("log_buy_coin_data").has_value());

  // Cut-off JSON, an object and a bare number are not usable logs: each is reported and read as an
  // empty array. An empty text means no purchases yet and is read the same way without a message.
  struct Case {
    const char* stored;
    bool logged;
  } damaged[] = {{"[{\"pack_id\":", true}, {"{\"pack_id\":1}", true}, {"42", true}, {"", false}};
  for (const auto& c : damaged) {
    engine::PlayerPrefs::SetString("log_buy_coin_data", c.stored);
    vktest::LogCapture log;
    EXPECT_EQ(GameStatic::getLogBuyCoinData().Dump(), "[]") << c.stored;
    EXPECT_EQ(log.Contains("coin purchase log"), c.logged) << c.stored;
    // Damaged text must not block later purchases. The new entry starts a new array, so the size
    // is 1 whatever was stored before.
    GameStatic::logBuyCoin("p", 1, 2, "t", false);
    EXPECT_EQ(GameStatic::getLogBuyCoinData().Size(), 1u) << c.stored;
  }
}

// Only a JSON object counts as song info. Valid JSON of another kind, such as an array or a
// string, is rejected and logged just like broken text, while an empty text quietly means that
// there is no info.
TEST_F(GameStaticTest, StoredSongInfo) {
  struct Case {
    const char* stored;
    bool present;
    bool logged;
  } cases[] = {
      {R"({"song_name":"Gió","is_online_song":true})", true, false},
      {"", false, false},
      {"{not json", false, true},
      {R"(["a"])", false, true},
      {"\"text\"", false, true},
  };
  for (const auto& c : cases) {
    GameStatic::setSongInfo("x", c.stored);
    // The capture starts after the setter, so the message is credited to the read alone.
    vktest::LogCapture log;
    auto info = GameStatic::getSongInfo("x");
    EXPECT_EQ(info.has_value(), c.present) << c.stored;
    EXPECT_EQ(log.Contains("song info"), c.logged) << c.stored;
    // A failed EXPECT does not stop the test, so the optional is checked again before it is
    // dereferenced.
    if (info) {
      EXPECT_EQ((*info)["song_name"].String(), "Gió");
    }
  }
}

TEST_F(GameStaticTest, ServerSongListsLiveInSaveFiles) {
  // ASSERT ends the test if a save fails, as the reads below would then prove nothing. Both lists
  // are saved before either is read, which shows that they do not overwrite each other.
  ASSERT_TRUE(GameStatic::SetListAllSongsFromServer({"a", "b", "c"}));
  ASSERT_TRUE(GameStatic::SetListNewSongsFromServer({"n"}));
  EXPECT_EQ(GameStatic::GetListAllSongsFromServer(), (Ids{"a", "b", "c"}));
  EXPECT_EQ(GameStatic::GetListNewSongsFromServer(), (Ids{"n"}));
  EXPECT_TRUE(engine::Paths::FileExists(world.dataDir() + "/list_all_songs_from_server.dat"));
  EXPECT_TRUE(engine::Paths::FileExists(world.dataDir() + "/list_new_songs_from_server.dat"));
  ASSERT_TRUE(GameStatic::SetListAllSongsFromServer({}));
  // A saved empty list comes back as a present, empty list. That differs from the fresh install,
  // where the same getter returns no value at all.
  EXPECT_EQ(GameStatic::GetListAllSongsFromServer(), Ids{});
}
