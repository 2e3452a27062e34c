// The real binary against our backend: a song only the server lists is fetched,
// cached and played by the driver; with the server stopped the game still starts
// and plays, saying once that the backend is not reachable.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GameProcess.h"
#include "TestBackend.h"
#include "TestWorld.h"

namespace {

// The id serves three times: as the --song argument, in the expected result line and as the name
// of the cached file.
constexpr const char* kServerSong = "dj-may_dem-trang-bac";

// The parts are joined unquoted into a shell command, so paths and song ids must hold no spaces or
// shell characters.
std::string Args(const vktest::TempDir& data, const std::string& config, const std::string& song) {
  return "--headless --data-dir " + data.path() + " --config " + config + " --song " + song +
         " --autoplay";
}

// Returns the lines themselves, not a count, so a failed comparison with an empty list prints the
// errors that were logged.
std::vector<std::string> ErrorLines(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("[ERROR]") != std::string::npos) out.push_back(line);
  return out;
}

TEST(OnlinePlay, AServerSongIsFetchedCachedAndPlayedThenPlaysWithTheServerStopped) {
  vktest::TestBackend server(false);
  ASSERT_TRUE(server.running()) << server.startError();
  vktest::TempDir data;
  // The config lies in the data folder, not with the server, so it is still there for the second
  // run after the server has stopped.
  const std::string config = data.path() + "/deploy.json";
  server.WriteConfig(config);

  auto first = vktest::RunGameOutput(Args(data, config, kServerSong));
  EXPECT_EQ(first.code, 0) << first.out;
  EXPECT_NE(first.out.find(std::string("result: song=") + kServerSong), std::string::npos)
      << first.out;
  EXPECT_TRUE(std::filesystem::exists(data.path() + "/" + kServerSong + ".json"));
  const std::string log = vktest::ReadAll(data.path() + "/vellumkeys.log");
  // The run was given a config for this server, and the log is a file players may pass on, so the
  // backend's secret must not appear in it.
  EXPECT_EQ(log.find(vktest::TestBackend::kSecret), std::string::npos) << "the secret was logged";

  server.Stop();
  // Same folder, config and song as before. Only the server is gone, so the song has to come from
  // what the first run left on disk.
  auto second = vktest::RunGameOutput(Args(data, config, kServerSong));
  EXPECT_EQ(second.code, 0) << second.out;
  EXPECT_NE(second.out.find(std::string("result: song=") + kServerSong), std::string::npos)
      << second.out;
}

// Unlike the test above, this data folder has never seen a successful fetch, so the run can rely
// only on the song that ships with the game.
TEST(OnlinePlay, WithTheServerStoppedTheGameStartsAndPlaysOffline) {
  std::string config;
  vktest::TempDir data;
  {
    // The server lives just long enough to write a config with a real address; the inner scope
    // ends it before the game starts.
    vktest::TestBackend server(false);
    ASSERT_TRUE(server.running()) << server.startError();
    config = data.path() + "/deploy.json";
    server.WriteConfig(config);
  }  // stopped: nothing listens on its port any more
  auto run = vktest::RunGameOutput(Args(data, config, "tutorial"));
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("result: song=tutorial"), std::string::npos) << run.out;
  const std::string log = vktest::ReadAll(data.path() + "/vellumkeys.log");
  EXPECT_NE(log.find("is not reachable"), std::string::npos);
  // An unreachable backend is an expected state: the log must mention it, but not at error level.
  EXPECT_EQ(ErrorLines(log), std::vector<std::string>{});

  // No song and no driver this time: 240 frames from the normal start, in the folder the offline
  // run has already used.
  auto menus = vktest::RunGameOutput("--headless --frames 240 --data-dir " + data.path() +
                                     " --config " + config);
  EXPECT_EQ(menus.code, 0);
}

TEST(OnlinePlay, TheListShowsTheServersSongsAndARowTapPlaysThatSong) {
  vktest::TestBackend server(false);
  ASSERT_TRUE(server.running()) << server.startError();
  vktest::TempDir data;
  const std::string config = data.path() + "/deploy.json";
  server.WriteConfig(config);
  // Row 1 of the All tab: the server's second song, which only the server lists.
  auto run = vktest::RunGameOutput("--headless --scene LevelSelect --data-dir " + data.path() +
                                   " --config " + config + " --autoplay --exec \"pr 1\"");
  EXPECT_EQ(run.code, 0) << run.out;
  // The trailing space ends the id, so a longer id that begins with the same text would not match.
  EXPECT_NE(run.out.find("result: song=ban-nhac-gio_song-vo-bo "), std::string::npos) << run.out;
  const std::string log = vktest::ReadAll(data.path() + "/vellumkeys.log");
  // Rows count from 0: ca-si-linh_canh-dieu-bay is row 0, so "pr 1" must land on
  // ban-nhac-gio_song-vo-bo. The order of the list is therefore part of the check.
  EXPECT_NE(log.find("List tab 1: ca-si-linh_canh-dieu-bay, ban-nhac-gio_song-vo-bo, "
                     "dj-may_dem-trang-bac, tutorial"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Tap row 1: ban-nhac-gio_song-vo-bo"), std::string::npos);
  EXPECT_EQ(ErrorLines(log), std::vector<std::string>{});
}

}  // namespace
