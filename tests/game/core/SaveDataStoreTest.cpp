/*
 * Checks that lists of strings survive a round trip through files in the data folder, and that a
 * reader gets either a whole list or nothing. Save and Load are called on the one shared store,
 * while the fixture points the data path at a temporary folder. Some tests then damage the file by
 * hand, or kill a second process while it is saving.
 */
#include "game/core/SaveDataStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/Paths.h"

using Items = std::vector<std::string>;

namespace {
// The store is shared by all tests, so they are kept apart by the folder: each test has its own
// dir, set as the data path before its first call.
class SaveDataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Paths::SetPersistentDataPath(dir.path()); }
  std::string File(const std::string& name) const { return dir.path() + "/" + name; }
  SaveDataStore& store = SaveDataStore::Instance();
  vktest::TempDir dir;
};
}  // namespace

TEST_F(SaveDataStoreTest, NamesMapToFilesInTheDataFolder) {
  struct Case {
    std::optional<std::string_view> name;
    const char* file;
  } cases[] = {
      {"x", "x.dat"},
      {std::nullopt, "gamedata.dat"},
      {"list_all_songs_from_server", "list_all_songs_from_server.dat"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(store.Load(c.name).has_value()) << c.file;
    EXPECT_FALSE(std::filesystem::exists(File(c.file))) << "loading creates nothing";
    // The saved content is the file's own name, so two names landing in one file would be noticed.
    ASSERT_TRUE(store.Save({c.file}, c.name));
    EXPECT_TRUE(std::filesystem::exists(File(c.file)));
    EXPECT_EQ(store.Load(c.name), Items{c.file});
  }
}

TEST_F(SaveDataStoreTest, UnsafeNamesAreRefused) {
  vktest::LogCapture log;
  for (std::string_view bad : {"../escape", "a/b", "", ".hidden", "sp ace"}) {
    EXPECT_FALSE(store.Save({"v"}, bad)) << bad;
    EXPECT_FALSE(store.Load(bad).has_value()) << bad;
  }
  // Five names, each refused once by Save and once by Load.
  EXPECT_EQ(log.Count("Save name refused"), 10);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/../escape.dat"));
}

TEST_F(SaveDataStoreTest, ShorterListReplacesLongerOne) {
  Items ten;
  // Entries of 46 characters make the first file far longer than the second, so leftover bytes at
  // the end would show.
  for (int i = 0; i < 10; ++i) ten.push_back("song-" + std::to_string(i) + std::string(40, 'x'));
  ASSERT_TRUE(store.Save(ten, "list"));
  EXPECT_EQ(store.Load("list"), ten);
  ASSERT_TRUE(store.Save({"a", "b", "c"}, "list"));
  EXPECT_EQ(store.Load("list"), (Items{"a", "b", "c"}));
}

TEST_F(SaveDataStoreTest, DamagedOrForeignFileReadsAsMissing) {
  ASSERT_TRUE(store.Save({"tutorial", "warmup"}, "list"));
  std::string good;
  {
    std::ifstream in(File("list.dat"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2)},
      {"one byte changed", good.substr(0, 20) + char(good[20] ^ 1) + good.substr(21)},
      {"another program's file", "\xAC\xED\x00\x05sr\x00\x13java.util.ArrayList"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before Load opens it.
    std::ofstream(File("list.dat"), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(store.Load("list").has_value()) << c.what;
  }
}

// A child process saves two lists in turn without pause until it is killed, and the parent then
// loads the file. The lists differ in length and content, 2000 entries against 3000, so a mixture
// could equal neither.
TEST_F(SaveDataStoreTest, WriteKilledMidwayLeavesAWholeList) {
  const Items a(2000, "first-list-entry"), b(3000, "second");
  ASSERT_TRUE(store.Save(a, "list"));
  for (int round = 0; round < 5; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop by itself, so it does not run the rest of the test.
    if (child == 0) {
      close(ready[0]);
      for (int i = 0;; ++i) {
        store.Save(i % 2 ? a : b, "list");
        // Sent after the first full save, so the kill falls in or between later ones.
        if (i == 0) (void)!write(ready[1], "x", 1);
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    // Waits until the child is really gone, so nothing writes while the file is loaded.
    waitpid(child, nullptr, 0);
    auto got = store.Load("list");
    ASSERT_TRUE(got.has_value()) << "round " << round;
    EXPECT_TRUE(*got == a || *got == b);
  }
}
