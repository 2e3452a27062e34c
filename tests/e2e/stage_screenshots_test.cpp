// Mid-song pictures of three stages, kept in the build's screenshot folder for a look: stage
// art, posed characters, arrow notes and a judgement picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "TestWorld.h"

namespace {

// Width and height from a PNG's header, or zeros when it is not one.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) {
    return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
           uint32_t(h[at + 3]);
  };
  return {be(16), be(20)};
}

TEST(StageScreenshots, ThreeStagesMidSongAtNineBySixteenAndThreeByFour) {
  const std::string dir = std::string(VK_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  struct Shot {
    const char* song;
    const char* size;
    uint32_t w, h;
  } const shots[] = {{"khoa-dien-tu_anh-den-neon", "540x960", 540, 960},
                     {"chi-huong_mua-thu-ha-noi", "540x960", 540, 960},
                     {"co-lam_ban-tay-nho", "768x1024", 768, 1024}};
  for (const auto& s : shots) {
    SCOPED_TRACE(s.song);
    vktest::TempDir data;
    const std::string file = dir + "/stage_" + s.song + "_" + s.size + ".png";
    std::filesystem::remove(file);
    // Frames of the manual clock: the run waits for the music, so 1900 frames is always the
    // same moment of the song, in a phrase of the player's.
    ASSERT_EQ(vktest::RunGame("--headless --autoplay --frames 1900 --size " + std::string(s.size) +
                              " --song " + s.song + " --data-dir " + data.path() +
                              " --screenshot " + file),
              0);
    EXPECT_EQ(PngSize(file), std::make_pair(s.w, s.h));
    // A flat or nearly empty screen packs into a few kilobytes; the stage art does not.
    EXPECT_GT(std::filesystem::file_size(file), 30000u);
  }
}

}  // namespace
