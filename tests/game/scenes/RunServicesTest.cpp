// The run-wide services as the first scene makes them: the store links come from the
// deployment config.
#include "game/scenes/RunServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "engine/core/Paths.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"

namespace {

// Runs two configs through the same steps. With a store section, the link is detailsPrefix with
// applicationId appended ("...details?id=" and "vn.vellumkeys.game"), while developerPage comes
// through unchanged; without one, both links must be empty.
TEST(RunServicesTest, TheStoreLinksComeFromTheDeploymentConfig) {
  struct Case {
    const char* config;
    const char* storeLink;
    const char* developerPage;
  } cases[] = {
      {R"({"store": {"detailsPrefix": "https://store.example/details?id=",
                     "applicationId": "vn.vellumkeys.game",
                     "developerPage": "https://store.example/dev?id=Vellum"}})",
       "https://store.example/details?id=vn.vellumkeys.game",
       "https://store.example/dev?id=Vellum"},
      {R"({"ads": {}})", "", ""},
  };
  for (const Case& c : cases) {
    vktest::TestWorld world;
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    ASSERT_TRUE(engine::PlayerPrefs::Open(world.dataDir()));
    const std::string file = world.dataDir() + "/deploy.json";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before UseFile gets its path.
    std::ofstream(file) << c.config;
    engine::DeploymentConfig::UseFile(file);
    // A stale value makes the second case count: its expected empty link appears only if the call
    // below overwrites this one.
    GameConstants::storeLink = "left over";
    EnsureRunServices();
    EXPECT_EQ(GameConstants::storeLink, c.storeLink);
    EXPECT_EQ(GameConstants::developerPageLink, c.developerPage);
    world->ApplicationQuit();
    // The config choice and the constants outlive this pass's world, so they are put back before
    // the next case.
    engine::DeploymentConfig::UseFile("");
    GameConstants::ResetToDefaults();
    engine::PlayerPrefs::Close();
  }
}

}  // namespace
