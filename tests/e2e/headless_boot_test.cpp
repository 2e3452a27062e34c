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
