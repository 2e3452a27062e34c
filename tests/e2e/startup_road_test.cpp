// The binary from launch: a new player reaches the title screen, and every menu screen can be
// the first one (its run-wide services are made on demand).
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"
#include "TestWorld.h"

namespace {

using vktest::ReadAll;
using vktest::RunGame;

TEST(StartupRoad, ANewPlayerReachesTheTitleScreen) {
  vktest::TempDir dir;
  const std::string data = dir.path() + "/fresh";
  ASSERT_EQ(RunGame("--headless --frames 120 --data-dir " + data), 0);
  const std::string log = ReadAll(data + "/vellumkeys.log");
  EXPECT_NE(log.find("Quality setting"), std::string::npos) << log;
  EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
}

TEST(StartupRoad, EachMenuScreenCanBeTheFirstOne) {
  for (const char* scene : {"Loading", "Main", "Home", "ModeSelect", "LevelSelect"}) {
    vktest::TempDir dir;
    EXPECT_EQ(RunGame(std::string("--headless --frames 90 --scene ") + scene + " --data-dir " +
                      dir.path()),
              0)
        << scene;
    const std::string log = ReadAll(dir.path() + "/vellumkeys.log");
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << scene << "\n" << log;
  }
}

}  // namespace
