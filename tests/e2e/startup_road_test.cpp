// The binary from launch: a new player reaches the title screen, and every menu screen can be
// the first one (its run-wide services are made on demand).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestWorld.h"

namespace {

int RunGame(const std::string& args) {
  std::string cmd = std::string(VK_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
