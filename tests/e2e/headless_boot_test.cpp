/*
 * Starts the real binary without a window and judges it from outside, by its exit code, its log
 * and the sound file it records. The tests share no state: those that need a data folder make a
 * temporary one. Across them the codes keep their meaning: 0 for a completed run or the help text,
 * 2 for arguments that cannot be parsed, 1 for a run that fails on a well-formed request.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "TestWorld.h"

namespace {
using vktest::ReadAll;
using vktest::RunGame;
}  // namespace

TEST(HeadlessBoot, RunsFramesAndLeavesItsLog) {
  vktest::TempDir dir;
  // The test does not create this subfolder; the run has to do so before it can leave a log there.
  std::string data = dir.path() + "/data";
  EXPECT_EQ(RunGame("--headless --frames 120 --data-dir " + data), 0);
  std::string log = ReadAll(data + "/vellumkeys.log");
  EXPECT_NE(log.find("VellumKeys starting"), std::string::npos);
  EXPECT_NE(log.find("VellumKeys stopped"), std::string::npos);
}

TEST(HeadlessBoot, BadArgumentsExitWithUsage) {
  struct Case {
    const char* args;
    int code;
  } cases[] = {{"--frames", 2}, {"--frames ten", 2}, {"--difficulty extreme", 2}, {"--bogus", 2},
               {"--help", 0}};
  for (auto& c : cases) EXPECT_EQ(RunGame(c.args), c.code) << c.args;
}

TEST(HeadlessBoot, UnknownStartSceneFails) {
  vktest::TempDir dir;
  EXPECT_EQ(RunGame("--headless --frames 5 --scene Nowhere --data-dir " + dir.path()), 1);
}

TEST(HeadlessBoot, TheMixedSoundCanBeRecorded) {
  vktest::TempDir dir;
  const std::string data = dir.path() + "/data";
  struct Case {
    const char* how;
    // The prefix goes before the binary, so the shell sets the variable for that one command.
    // RunGame puts the binary first, which is why the command is built by hand.
    std::string prefix, args;
  } cases[] = {
      {"flag", "", "--record-audio " + dir.path() + "/flag.wav"},
      {"environment", "VK_RECORD_AUDIO=" + dir.path() + "/env.wav ", ""},
  };
  for (const Case& c : cases) {
    const std::string cmd = c.prefix + std::string(VK_BINARY) + " --headless --frames 120 " +
                            c.args + " --data-dir " + data + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.how;
    // Empty args mark the environment case. The size expected below is 44 + 2 * 48000 * 4 = 384044
    // bytes, and the 4096 of slack is 1024 stereo samples, about 21 ms.
    const std::string wav = dir.path() + (c.args.empty() ? "/env.wav" : "/flag.wav");
    // 120 frames at 60 a second: two seconds of 16-bit stereo at 48 kHz after the header.
    EXPECT_NEAR(static_cast<double>(std::filesystem::file_size(wav)), 44 + 2 * 48000 * 4, 4096)
        << c.how;
    EXPECT_EQ(ReadAll(wav).substr(0, 4), "RIFF") << c.how;
  }
  EXPECT_EQ(RunGame("--headless --frames 5 --record-audio /nonexistent/dir/x.wav --data-dir " +
                    data),
            1)
      << "a recording that cannot be written is a failure, not a silent run";
}
