/*
 * Ties a test world to a running backend and steps it in real time. The server must be up before
 * its config is written, since the config holds its port, and the web client starts last; the
 * destructor shuts down in reverse.
 */
#include "OnlineWorld.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/Web.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/storage/PlayerPrefs.h"

namespace vktest {

OnlineWorld::OnlineWorld(bool faults, const std::string& catalogue) : server_(faults, catalogue) {
  const std::string config = world_.dataDir() + "/config.json";
  server_.WriteConfig(config);
  engine::DeploymentConfig::UseFile(config);
  engine::PlayerPrefs::Open(world_.dataDir());
  engine::HttpSettings settings;
  settings.caFile = server_.caFile();
  engine::Web::Start(world_.world(), settings);
}

OnlineWorld::~OnlineWorld() {
  engine::Web::Stop();
  engine::PlayerPrefs::Close();
  engine::DeploymentConfig::UseFile("");
}

void OnlineWorld::CopyTestCatalogue(const std::string& to) {
  std::filesystem::copy(VK_TEST_CATALOGUE, to, std::filesystem::copy_options::recursive);
}

bool OnlineWorld::StepUntil(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    world_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked once more because the last step may have met the condition just as the time ran out.
  return done();
}

void OnlineWorld::StepFor(double seconds) {
  StepUntil([] { return false; }, seconds);
}

}  // namespace vktest
