/*
 * Checks that the game's settings are kept in PlayerPrefs and reach the file as soon as they are
 * set. Values are written through the static setters, read back through the getters, and then read
 * a second time straight from the SQLite file, which shows whether the write was flushed. One
 * parameterised test covers the on/off switches, while the note delay, a float, has its own. The
 * store must be open before a getter or setter is used.
 */
#include "game/ui/SettingController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TestWorld.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// GoogleTest makes a new fixture object for each test, so each one gets its own TempDir and starts
// with an empty store.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(dir.path())); }
  void TearDown() override { PlayerPrefs::Close(); }

  // What another reader of the file sees right now (so: what was flushed).
  std::string OnDisk(const char* key) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    std::string path = dir.path() + "/prefs.sqlite3";
    // A separate read-only connection sees only committed rows, so a value still waiting in
    // PlayerPrefs does not show up here.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT kind || ':' || value FROM prefs WHERE key = ?", -1, &st,
                         nullptr);
      sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // The column text belongs to the statement, so it has to be copied into out before this
      // call.
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }

  vktest::TempDir dir;
};

TEST_F(Settings, FreshInstallHasAllSwitchesOnAndNoDelay) {
  EXPECT_EQ(SettingController::timeNoteDelay(), 0.0f);
  EXPECT_TRUE(SettingController::isDisplayOpNote());
  EXPECT_TRUE(SettingController::isVibration());
  EXPECT_TRUE(SettingController::isSfxOn());
  EXPECT_TRUE(SettingController::isBgMusicOn());
}

struct SwitchCase {
  const char* key;
  bool (*get)();
  void (*set)(bool);
};

class SettingSwitches : public Settings, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SettingSwitches, StoredAsOneOrZeroAndFlushedAtOnce) {
  const SwitchCase& c = GetParam();
  c.set(false);
  EXPECT_FALSE(c.get());
  EXPECT_EQ(OnDisk(c.key), "int:0");
  c.set(true);
  EXPECT_TRUE(c.get());
  EXPECT_EQ(OnDisk(c.key), "int:1");
  // Anything above 0 reads as on, anything else as off.
  PlayerPrefs::SetInt(c.key, 5);
  // The value was changed behind the setter's back, so this also shows that the getter reads the
  // store and keeps no copy of its own.
  EXPECT_TRUE(c.get());
  PlayerPrefs::SetInt(c.key, -1);
  EXPECT_FALSE(c.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingSwitches,
                         ::testing::Values(SwitchCase{"isDisplayOpNote",
                                                      SettingController::isDisplayOpNote,
                                                      SettingController::SetIsDisplayOpNote},
                                           SwitchCase{"isVibration", SettingController::isVibration,
                                                      SettingController::SetIsVibration},
                                           SwitchCase{"isSfxOn", SettingController::isSfxOn,
                                                      SettingController::SetIsSfxOn},
                                           SwitchCase{"isBgMusicOn", SettingController::isBgMusicOn,
                                                      SettingController::SetIsBgMusicOn}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(Settings, DelayIsAnUnboundedFloatFlushedOnWrite) {
  // Ten steps of -50 from 0 give -500; a lower limit anywhere on the way would stop the sum short.
  for (int i = 0; i < 10; ++i)
    SettingController::SetTimeNoteDelay(SettingController::timeNoteDelay() - 50);
  EXPECT_EQ(SettingController::timeNoteDelay(), -500.0f);
  EXPECT_EQ(OnDisk("timeNoteDelay"), "float:-500.0");
  SettingController::SetTimeNoteDelay(12.5f);
  // Closing and reopening makes the next read come from the file instead of from memory.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(SettingController::timeNoteDelay(), 12.5f);
}

}  // namespace
