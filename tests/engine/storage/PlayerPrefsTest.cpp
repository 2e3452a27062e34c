/*
 * Runs the preference store against real SQLite files in temporary folders. Setters change values
 * in memory, Save or Close writes them, and a close followed by an open makes later reads come
 * from the file. The store is reached through static calls and shared by the whole process, so
 * each test has to leave it closed for the next one. Other tests damage the file, lock it from a
 * forked process or simulate a full disk, then check what is still readable, what stays pending
 * and what gets logged.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "StoreCommits.h"
#include "TestWorld.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Opens the process-wide store on a folder of its own for each test. TearDown closes it before
// `dir` is destroyed, so the folder is not removed under an open database.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  }
  void TearDown() override { PlayerPrefs::Close(); }
  // Close also saves pending changes, so a test about Save must assert its result before calling
  // this; otherwise the close could do the writing instead.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  }
  std::string file() const { return dir.path() + "/prefs.sqlite3"; }

  vktest::TempDir dir;
};

TEST_F(PlayerPrefsTest, TypedValuesSurviveSaveAndReopen) {
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  // 66.66 has no exact binary form, and the check after reopening compares with ==, so the stored
  // number must give back the very same float.
  PlayerPrefs::SetFloat("delay", 66.66f);
  PlayerPrefs::SetFloat("neg", -0.125f);
  // The literal is split because a hex escape swallows every hex digit that follows: the "a" would
  // otherwise become part of \xb0.
  PlayerPrefs::SetString("name",
                         "M\xc6\xb0"
                         "a \"Chi\xe1\xbb\x81u\" 'x'");
  PlayerPrefs::SetString("empty", "");
  // Pasted unescaped into SQL text, this key's quote would end the string and the rest would run
  // as a statement.
  PlayerPrefs::SetString("a'; DROP TABLE prefs;--", "still a key");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("delay"), 66.66f);
  EXPECT_EQ(PlayerPrefs::GetFloat("neg"), -0.125f);
  EXPECT_EQ(PlayerPrefs::GetString("name"),
            "M\xc6\xb0"
            "a \"Chi\xe1\xbb\x81u\" 'x'");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A stored empty string counts as a value, so the default must not replace it.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetString("a'; DROP TABLE prefs;--"), "still a key");
}

TEST_F(PlayerPrefsTest, OverwriteChangesKindAndValue) {
  PlayerPrefs::SetInt("k", 1);
  PlayerPrefs::SetString("k", "now text");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");
  // A key has one value of one kind: the text replaced the 1, so the integer read falls back to
  // -1.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

// `store` writes key "k"; the last three fields are what each getter must then return. A getter of
// another kind gives its default: -7, -7.5 or "dflt".
struct KindCase {
  const char* name;
  std::function<void()> store;
  int intRead;
  float floatRead;
  std::string stringRead;
};

class PrefsKinds : public PlayerPrefsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PrefsKinds, OtherKindsReadAsTheDefault) {
  const KindCase& c = GetParam();
  c.store();
  for (int pass = 0; pass < 2; ++pass) {  // from the cache, then from the file
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.intRead);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -7.5f), c.floatRead);
    EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), c.stringRead);
    // Saving and reopening between the passes makes the second one read the kind back from disk,
    // where it must give the same answers.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
  }
}

// The values are all some form of 3, so even a conversion that would lose nothing, such as 3 to
// 3.0 or "3" to 3, is shown not to happen.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsKinds,
    ::testing::Values(KindCase{"int", [] { PlayerPrefs::SetInt("k", 3); }, 3, -7.5f, "dflt"},
                      KindCase{"float", [] { PlayerPrefs::SetFloat("k", 3.0f); }, -7, 3.0f, "dflt"},
                      KindCase{"string", [] { PlayerPrefs::SetString("k", "3"); }, -7, -7.5f, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, MissingKeysReadAsTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("none", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
}

TEST_F(PlayerPrefsTest, DeletionsArePersisted) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("a");
  // Deleting an unknown key must be harmless: the save after it still has to succeed.
  PlayerPrefs::DeleteKey("never-there");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  // The wipe and the later write are saved together, and their order matters. Applied the other
  // way round, the wipe would take "d" with it; forgotten, "b" and "c" would return on reopen.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("d", 4);  // written after the wipe, so it stays
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST_F(PlayerPrefsTest, CloseSavesPendingChanges) {
  PlayerPrefs::SetInt("pending", 9);
  // No Save here: the Close inside Reopen has to write the value.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("pending"), 9);
}

// Pins the file format: a table `prefs` with the columns key, kind and value. Renaming one or
// changing how a value is stored breaks this test.
TEST_F(PlayerPrefsTest, FileIsReadableWithPlainSqlite) {
  PlayerPrefs::SetInt("i", 7);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("s", "txt");
  ASSERT_TRUE(PlayerPrefs::Save());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // quote() renders a value as an SQL literal, which exposes its storage type: text comes out as
  // 'txt' in quotes, a number as a bare 7.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1,
                               &st, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < 3; ++c) {
      if (c) row += "|";
      row += reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    }
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(rows, (std::vector<std::string>{"f|float|1.5", "i|int|7", "s|string|'txt'"}));
}

TEST_F(PlayerPrefsTest, SavedValueSurvivesAKilledProcess) {
  // An SQLite connection must not be carried across a fork, so the parent closes its own first.
  PlayerPrefs::Close();  // the child opens its own connection
  pid_t pid = fork();
  ASSERT_NE(pid, -1);
  if (pid == 0) {
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("high_score_abc", 4321);
    PlayerPrefs::SetString("last", "abc");
    bool saved = PlayerPrefs::Save();
    if (!saved) _exit(3);
    // SIGKILL runs no destructors or exit handlers, so Close never gets a chance to write and the
    // parent's reads depend on Save alone. Exit code 3 means the save failed, 4 that the signal
    // did not end the child.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("high_score_abc"), 4321);
  EXPECT_EQ(PlayerPrefs::GetString("last"), "abc");
}

// Each case damages the file in its own way after a good store was written.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
};

class PrefsDamage : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamage, DamagedStoreIsMovedAsideAndStartsEmpty) {
  // 400 values of 100 characters make at least 40,000 bytes, so the 8192 bytes that one case
  // overwrites from offset 4096 fall well inside the file.
  for (int i = 0; i < 400; ++i)
    PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  GetParam().damage(file());

  vktest::LogCapture log;
  EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
  int aside = 0;
  // rfind with position 0 can match only at the start of the name, so this is a prefix test; what
  // follows the dash is left open.
  for (auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) ++aside;
  EXPECT_EQ(aside, 1);
  // The fresh store works.
  PlayerPrefs::SetInt("fresh", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamage,
    ::testing::Values(
        DamageCase{"not_a_database",
                   [](const std::string& p) { engine::AtomicFile::Write(p, "hello, not sqlite"); }},
        DamageCase{"scribbled_pages",
                   [](const std::string& p) {
                     // Opening for both input and output keeps the existing contents; output alone
                     // would truncate the file.
                     std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
                     // The first 4096 bytes, with the SQLite header, stay intact, so the file
                     // still looks like a database and the damage must be found further in.
                     f.seekp(4096);
                     std::string junk(8192, '\xff');
                     f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
                   }},
        DamageCase{"foreign_table",
                   [](const std::string& p) {
                     // This leaves a valid database whose `prefs` table has the wrong columns, so
                     // a foreign layout is handled like damage too.
                     fs::remove(p);
                     sqlite3* db = nullptr;
                     sqlite3_open(p.c_str(), &db);
                     sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
                     sqlite3_close(db);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsNoFile, UnusableFolderKeepsValuesInMemory) {
  vktest::TempDir dir;
  vktest::LogCapture log;
  // A regular file stands where the folder should be, so no database can be created inside it.
  std::string notDir = dir.path() + "/file";
  engine::AtomicFile::Write(notDir, "x");
  EXPECT_FALSE(PlayerPrefs::Open(notDir));
  EXPECT_TRUE(log.Contains("in memory only"));
  PlayerPrefs::SetInt("k", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
  // Values work in memory, but Save must still report that nothing reached a disk.
  EXPECT_FALSE(PlayerPrefs::Save());
  PlayerPrefs::Close();
}

TEST(PlayerPrefsLazy, FirstUseOpensTheStoreInTheDataFolder) {
  vktest::TempDir dir;
  // The store has to be closed and the data path set before the first setter, because that call is
  // what opens the file. The "nested" folder does not exist beforehand.
  PlayerPrefs::Close();
  engine::Paths::SetPersistentDataPath(dir.path() + "/nested");
  PlayerPrefs::SetInt("k", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::FilePath(), dir.path() + "/nested/prefs.sqlite3");
  EXPECT_TRUE(fs::is_regular_file(dir.path() + "/nested/prefs.sqlite3"));
  PlayerPrefs::Close();
}

}  // namespace

namespace {

// Another process holds the store in a write transaction, with its journal live,
// until `release` is written to; `ready` is written once it holds the lock.
struct StoreHolder {
  pid_t pid = -1;
  // Write end of the pipe the child waits on; -1 once released, which makes a second Release do
  // nothing.
  int release = -1;

  explicit StoreHolder(const std::string& file) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid = fork();
    if (pid == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      // A one-page cache pushes changed pages out to the file before any commit, and EXCLUSIVE
      // keeps other connections from reading as well as writing.
      sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
      // Enough changes to spill to the file: the journal is then hot.
      for (int i = 0; i < 200; ++i)
        sqlite3_exec(db, "UPDATE prefs SET value = randomblob(200)", nullptr, nullptr, nullptr);
      char c = 1;
      // Sent only after the updates, so when the constructor returns the lock is held and the
      // journal exists.
      if (write(ready[1], &c, 1) != 1) _exit(2);
      if (read(hold[0], &c, 1) < 0) _exit(2);
      // Undoes the random values, so the rows saved before the fork are intact once the child is
      // gone.
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    char c = 0;
    if (read(ready[0], &c, 1) != 1) pid = -1;
    close(ready[0]);
    close(ready[1]);
    close(hold[0]);
    release = hold[1];
  }
  void Release() {
    if (release < 0) return;
    char c = 1;
    if (write(release, &c, 1) != 1) {
    }
    close(release);
    release = -1;
    int status = 0;
    // Waiting for the child to exit ensures its lock is gone before the caller opens the store
    // again.
    waitpid(pid, &status, 0);
  }
  ~StoreHolder() { Release(); }
};

int FilesMovedAside(const std::string& dir) {
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
  return aside;
}

TEST_F(PlayerPrefsTest, ABatchIsOneTransactionFromAnyThreadAndANewerValueWins) {
  engine::MainThread::Drain();
  PlayerPrefs::SetInt("coins", 7);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("coins", 9);  // changed here, not saved yet: newer than the batch's
  const PlayerPrefs::Batch batch = {
      {"song_info_a", std::string("{\"song_id\":\"a\"}")}, {"version", 3}, {"coins", 8}};
  const auto before = vktest::StoreCommits(file());
  // launch::async forces a second thread, and get() waits for it, so the checks below see the
  // finished batch.
  EXPECT_TRUE(std::async(std::launch::async, [&] { return PlayerPrefs::SaveBatch(batch); }).get());
  // One more commit for three entries shows that they share a transaction.
  EXPECT_EQ(vktest::StoreCommits(file()), before + 1);
  EXPECT_EQ(PlayerPrefs::GetString("song_info_a"), "{\"song_id\":\"a\"}");
  EXPECT_EQ(PlayerPrefs::GetInt("version"), 3);
  // Stored 7, then 9 set but unsaved, then 8 from the batch: the unsaved 9 wins and stays pending.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  ASSERT_TRUE(PlayerPrefs::Save());
  // What is stored already is not written again.
  const auto saved = vktest::StoreCommits(file());
  EXPECT_TRUE(PlayerPrefs::SaveBatch({{"song_info_a", std::string("{\"song_id\":\"a\"}")}}));
  EXPECT_EQ(vktest::StoreCommits(file()), saved);
  // On a full disk nothing of it is written, and it stays pending for the next save.
  {
    vktest::FullDisk full;
    EXPECT_FALSE(
        PlayerPrefs::SaveBatch({{"song_info_b", std::string(64 << 10, 'x')}, {"version", 4}}));
  }
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  // Memory already has the 4 although the batch failed; the Save below, with the disk usable
  // again, must write it.
  EXPECT_EQ(PlayerPrefs::GetInt("version"), 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("version"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("song_info_b").size(), size_t{64 << 10});
  engine::MainThread::Drain();
}

}  // namespace

TEST_F(PlayerPrefsTest, AStoreBusyInAnotherProcessIsKeptWithItsJournal) {
  for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Lets go of the file so the child can take its exclusive lock, and leaves no open connection to
  // cross the fork.
  PlayerPrefs::Close();
  {
    StoreHolder other(file());
    ASSERT_GT(other.pid, 0);
    // Without a live journal the later checks would prove nothing, so its presence is required
    // first.
    ASSERT_TRUE(fs::exists(file() + "-journal"));
    vktest::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
    EXPECT_TRUE(log.Contains("in use by another process"))
        << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_FALSE(log.Contains("is damaged"));
    // The journal holds the original pages. Removing it, or moving the database away from it,
    // would lose the means to undo the other process's half-done changes.
    EXPECT_TRUE(fs::exists(file() + "-journal"));
    EXPECT_EQ(FilesMovedAside(dir.path()), 0);
    // This run goes on in memory and says its changes are not written.
    PlayerPrefs::SetInt("this_run", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::Close();
  }
  Reopen();
  // Key 49 still reads 49: neither the random updates nor the refused open cost any data.
  EXPECT_EQ(PlayerPrefs::GetInt("key49", -1), 49);
}

TEST(PlayerPrefsFullDisk, AFreshStoreOnAFullDiskIsNotCalledDamaged) {
  vktest::TempDir dir;
  vktest::LogCapture log;
  {
    vktest::FullDisk full;
    EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
    PlayerPrefs::SetInt("k", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
  }
  // A full disk must be told apart from damage, since a damaged store is moved aside and replaced
  // by an empty one.
  EXPECT_FALSE(log.Contains("is damaged"));
  EXPECT_TRUE(log.Contains("in memory only"));
  EXPECT_EQ(FilesMovedAside(dir.path()), 0);
  PlayerPrefs::Close();
}

TEST(PlayerPrefsFullDisk, ASaveOnAFullDiskKeepsWhatWasStoredAndTellsListeners) {
  vktest::TempDir dir;
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  PlayerPrefs::SetInt("coins", 500);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::vector<bool> told;
  int id = PlayerPrefs::AddSaveListener([&](bool saved) { told.push_back(saved); });
  {
    vktest::FullDisk full;
    // 300 values of 500 characters add 150,000 bytes, so the save needs new space and cannot
    // succeed on the full disk.
    for (int i = 0; i < 300; ++i)
      PlayerPrefs::SetString("big" + std::to_string(i), std::string(500, 'x'));
    PlayerPrefs::SetInt("coins", 900);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  }
  // Removed before Close, which saves again now that there is room; `told` therefore holds just
  // the failed Save.
  PlayerPrefs::RemoveSaveListener(id);
  EXPECT_EQ(told, std::vector<bool>{false});
  PlayerPrefs::Close();
  // The last good value is still on disk; the store was not moved aside.
  ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
  // Close may have written the pending 900 once the disk had room, so both 500 and 900 are
  // accepted; less would mean the stored value was lost.
  EXPECT_GE(PlayerPrefs::GetInt("coins"), 500);
  EXPECT_EQ(FilesMovedAside(dir.path()), 0);
  PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, AnAsyncSaveWritesOffTheFrameAndTellsListenersOnTheMainThread) {
  engine::MainThread::Drain();  // nothing left over from another test
  std::vector<bool> told;
  const int id = PlayerPrefs::AddSaveListener([&](bool saved) { told.push_back(saved); });
  PlayerPrefs::SetInt("coins", 7);
  std::future<bool> saving = PlayerPrefs::SaveAsync();
  EXPECT_TRUE(saving.get());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  // The save has finished by now, yet listeners hear of it only when the main thread drains its
  // queue.
  EXPECT_TRUE(told.empty()) << "a listener was told on the saving thread";
  engine::MainThread::Drain();
  EXPECT_EQ(told, std::vector<bool>{true});
  // On a full disk the future says so and the change stays pending.
  {
    vktest::FullDisk full;
    PlayerPrefs::SetString("big", std::string(64 << 10, 'x'));
    EXPECT_FALSE(PlayerPrefs::SaveAsync().get());
  }
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  engine::MainThread::Drain();
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  PlayerPrefs::RemoveSaveListener(id);
  // The Close in here writes the still pending "big" value, so the last check passes without
  // another Save.
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("big"), std::string(64 << 10, 'x'));
}
