/*
 * Asks engine::HasGpuDevice about a temporary folder that is rebuilt for each case with files
 * named like device nodes, then about that same folder once it is gone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/GpuDevice.h"

namespace {

namespace fs = std::filesystem;

// A window draws through GL only where a card or render node is there to do it.
TEST(GpuDeviceTest, CardsAndRenderNodesCountOtherDevicesDoNot) {
  struct Case {
    std::vector<std::string> entries;
    bool gpu;
  };
  const Case cases[] = {
      {{}, false},
      {{"by-path"}, false},
      {{"renderD128"}, true},
      {{"by-path", "card0"}, true},
      {{"card1", "renderD129"}, true},
  };
  // The process id in the name keeps two test runs on one machine out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("vk-dri-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(root);
    // One-byte plain files are enough for a true answer, so the names decide it here.
    for (const auto& e : c.entries) std::ofstream(root / e).put('x');
    std::string listed;
    for (const auto& e : c.entries) listed += e + " ";
    EXPECT_EQ(engine::HasGpuDevice(root.string()), c.gpu) << "entries: " << listed;
  }
  fs::remove_all(root);
  EXPECT_FALSE(engine::HasGpuDevice(root.string())) << "no device folder at all";
}

}  // namespace
