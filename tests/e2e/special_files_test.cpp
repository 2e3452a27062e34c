// What the binary does when its outputs land on things that are not plain files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FullDisk.h"
#include "GameProcess.h"
#include "TestWorld.h"

namespace fs = std::filesystem;

namespace {

// Begins and ends with a space because it is joined between the data folder arguments and the
// target path.
const char* kShot = " --headless --frames 5 --scene Home --screenshot ";

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct TargetCase {
  const char* name;
  // Makes the target inside `dir` (the data folder is dir/data) and returns its path.
  std::function<std::string(const std::string& dir)> make;
};

class ScreenshotTarget : public ::testing::TestWithParam<TargetCase> {};

// Records what stands at the target, asks for a screenshot there, and expects exit code 2 with the
// target unchanged. The config path is passed in each case, though only one case creates that
// file.
TEST_P(ScreenshotTarget, IsRefusedAndLeftAsItWas) {
  vktest::TempDir dir;
  const std::string data = dir.path() + "/data";
  // Must come before make: the share picture case writes straight into this folder.
  fs::create_directories(data);
  const std::string target = GetParam().make(dir.path());
  // symlink_status looks at the link itself, so replacing the link with a picture would show up as
  // a changed type. A target that does not exist gives not_found, and the refused run must not
  // create it either.
  const auto before = fs::symlink_status(target).type();
  // Only regular files are read. Opening a fifo that has no writer would block the test for good.
  const std::string bytes = fs::is_regular_file(target) ? vktest::ReadAll(target) : "";
  EXPECT_EQ(vktest::RunGame("--data-dir " + data + " --config " + dir.path() + "/config.json" +
                            kShot + target),
            2);
  EXPECT_EQ(fs::symlink_status(target).type(), before);
  if (before == fs::file_type::regular) {
    EXPECT_EQ(vktest::ReadAll(target), bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotTarget,
    ::testing::Values(
        TargetCase{"fifo",
                   [](const std::string& d) {
                     mkfifo((d + "/shot.png").c_str(), 0600);
                     return d + "/shot.png";
                   }},
        TargetCase{"link",
                   [](const std::string& d) {
                     fs::create_symlink("/dev/null", d + "/shot.png");
                     return d + "/shot.png";
                   }},
        TargetCase{"folder",
                   [](const std::string& d) {
                     fs::create_directory(d + "/shot.png");
                     return d + "/shot.png";
                   }},
        TargetCase{"preference_store",
                   [](const std::string& d) {
                     // A short run creates the store first, so there are real contents to compare
                     // before and after.
                     vktest::RunGame("--headless --frames 2 --data-dir " + d + "/data");
                     return d + "/data/prefs.sqlite3";
                   }},
        TargetCase{"another_data_folders_store",
                   [](const std::string& d) {
                     // A second data folder beside the one in use: the refusal has to cover stores
                     // that this run does not own.
                     vktest::RunGame("--headless --frames 2 --data-dir " + d + "/other");
                     return d + "/other/prefs.sqlite3";
                   }},
        TargetCase{"another_data_folders_journal",
                   [](const std::string& d) { return d + "/elsewhere/prefs.sqlite3-journal"; }},
        TargetCase{"another_data_folders_log",
                   [](const std::string& d) {
                     vktest::RunGame("--headless --frames 2 --data-dir " + d + "/other");
                     return d + "/other/vellumkeys.log";
                   }},
        TargetCase{"share_picture",
                   [](const std::string& d) {
                     FILE* f = std::fopen((d + "/data/VellumKeys.png").c_str(), "w");
                     std::fputs("the player's picture", f);
                     std::fclose(f);
                     return d + "/data/VellumKeys.png";
                   }},
        TargetCase{"log_by_another_path",
                   [](const std::string& d) { return d + "/data/../data/vellumkeys.log"; }},
        TargetCase{"deployment_config",
                   [](const std::string& d) {
                     // This run comes before the config file exists and is not told about it; the
                     // file is written afterwards and is named only in the run under test.
                     vktest::RunGame("--headless --frames 1 --data-dir " + d + "/data");
                     FILE* f = std::fopen((d + "/config.json").c_str(), "w");
                     std::fputs("{}", f);
                     std::fclose(f);
                     return d + "/config.json";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// The quotes are for the shell, which passes on an empty argument; without them the option would
// have no value at all, which is a different error.
TEST(SpecialFiles, AnEmptyDataFolderIsRefusedNotTheUsersRealOne) {
  EXPECT_EQ(vktest::RunGame("--headless --frames 1 --data-dir ''"), 2);
  EXPECT_EQ(vktest::RunGame("--headless --frames 1 --screenshot ''"), 2);
}

// Opening a fifo for writing normally waits for a reader, and none ever comes here. A start-up
// that waited would be killed after 60 seconds and give a code other than 0.
TEST(SpecialFiles, FifosNamedLikeTheLogAndAnalyticsDoNotHangStartUp) {
  vktest::TempDir dir;
  ASSERT_EQ(mkfifo((dir.path() + "/vellumkeys.log").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir.path() + "/analytics.jsonl").c_str(), 0600), 0);
  EXPECT_EQ(vktest::RunGameWithin(60, "--headless --frames 30 --data-dir " + dir.path()), 0);
  // The run must also leave the fifo in place, not swap it for a plain log file.
  EXPECT_EQ(fs::status(dir.path() + "/vellumkeys.log").type(), fs::file_type::fifo);
}

TEST(SpecialFiles, AScreenshotOnAFullDiskIsNotReportedAsSaved) {
  // No room at all, and room for the start of the picture only (a truncated file).
  for (rlim_t room : {rlim_t{0}, rlim_t{5000}}) {
    // A new folder for each amount of room, so the second pass cannot meet files left by the
    // first.
    vktest::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    int code = 0;
    {
      // The limit holds only inside this scope, while the child runs. It is lifted before the
      // checks, so the test program can write its own output again.
      vktest::FullDisk full(room);
      code = vktest::RunGame("--data-dir " + dir.path() + kShot + shot);
    }
    EXPECT_EQ(code, 1) << room << " bytes of room";
    // With 5000 bytes of room a picture can be started but not finished, so a failed save must
    // also remove the part already written.
    EXPECT_FALSE(fs::exists(shot)) << room << " bytes of room";
  }
}

}  // namespace
