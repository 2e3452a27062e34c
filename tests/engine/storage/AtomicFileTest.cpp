/*
 * Checks whole-file writing and reading on real temporary folders: contents come back byte for
 * byte, a rewrite replaces the old file, and a failed write returns false. Counting directory
 * entries afterwards shows that no helper file stays behind.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestWorld.h"

namespace fs = std::filesystem;

namespace {

int FilesIn(const std::string& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++n;
  }
  return n;
}

TEST(AtomicFile, WritesAndReplacesWholeFilesLeavingNoTemporaries) {
  vktest::TempDir dir;
  std::string path = dir.path() + "/save.dat";
  // The explicit length 4 keeps the bytes after the embedded zero; built from the literal alone,
  // the string would stop at "a".
  std::string binary("a\0b\xff", 4);
  ASSERT_TRUE(engine::AtomicFile::Write(path, binary));
  EXPECT_EQ(engine::ReadFile(path), binary);
  ASSERT_TRUE(engine::AtomicFile::Write(path, "second, shorter"));
  EXPECT_EQ(engine::ReadFile(path), "second, shorter");
  ASSERT_TRUE(engine::AtomicFile::Write(path, ""));
  EXPECT_EQ(engine::ReadFile(path), "");
  EXPECT_EQ(FilesIn(dir.path()), 1);
}

TEST(AtomicFile, FailureIsLoggedAndLeavesTheOldFile) {
  vktest::TempDir dir;
  vktest::LogCapture log;
  EXPECT_FALSE(engine::AtomicFile::Write(dir.path() + "/missing/dir/file.dat", "x"));
  EXPECT_TRUE(log.Contains("Could not write"));
  // The target is a folder: the rename fails, nothing is left behind.
  std::string folder = dir.path() + "/taken";
  fs::create_directory(folder);
  // Gives the target contents, so the check below can show that they survive the failed write.
  // FilesIn does not descend, so it counts only `taken`.
  fs::create_directory(folder + "/inside");
  EXPECT_FALSE(engine::AtomicFile::Write(folder, "x"));
  EXPECT_TRUE(fs::is_directory(folder + "/inside"));
  EXPECT_EQ(FilesIn(dir.path()), 1);
  EXPECT_FALSE(engine::AtomicFile::Write("", "x"));
}

TEST(ReadFile, MissingOrFolderGivesNothing) {
  vktest::TempDir dir;
  EXPECT_FALSE(engine::ReadFile(dir.path() + "/nope").has_value());
  EXPECT_FALSE(engine::ReadFile(dir.path()).has_value());
}

}  // namespace
