/*
 * Checks the threaded texture resize through small textures whose colours encode each pixel's
 * position, so an expected result can be worked out by hand. The tests cover how rows are shared
 * among workers, nearest and bilinear sampling, and sizes that are refused. A resize changes the
 * given texture in place, so size and pixels are read back from the same object.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ui/TextureScaler.h"

namespace {

using engine::Color;
using engine::Texture;
using Range = TextureScaler::ThreadRange;

// Pixel (x, y) gets red = x / 10, green = y / 10 so every source pixel is recognisable.
std::shared_ptr<Texture> Numbered(int w, int h) {
  auto t = Texture::Create(w, h);
  std::vector<Color> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.emplace_back(x / 10.0f, y / 10.0f, 0, 1);
  // Through SetPixels the colours keep full float precision only to 8 bits; tenths survive.
  t->SetPixels(px);
  return t;
}

// The tolerance is just above one 8-bit step, 1 / 255 = 0.0039, which allows for rounding when
// colours are stored.
void ExpectPixel(const Texture& t, int x, int y, float r, float g) {
  const Color c = t.GetPixel(x, y);
  EXPECT_NEAR(c.r, r, 0.004f) << x << "," << y;
  EXPECT_NEAR(c.g, g, 0.004f) << x << "," << y;
}

TEST(TextureScalerTest, SplitsRowsOverWorkers) {
  struct Case {
    int rows, processors;
    std::vector<Range> expected;
  } cases[] = {
      {7, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 7}}},  // the caller takes the rest
      {3, 8, {{0, 1}, {1, 2}, {2, 3}}},          // never more workers than rows
      {8, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}}, {5, 1, {{0, 5}}}, {0, 4, {}},
  };
  // With 7 rows and 4 processors each range gets 7 / 4 = 1 row, and the last one runs on to row 7,
  // taking 4.
  for (const Case& c : cases)
    EXPECT_EQ(TextureScaler::SplitRows(c.rows, c.processors), c.expected)
        << c.rows << "/" << c.processors;
}

TEST(TextureScalerTest, NearestHalvesFourByFour) {
  auto t = Numbered(4, 4);
  ASSERT_TRUE(TextureScaler::ResizeThreaded(*t, 2, 2, false, 4));
  ASSERT_EQ(t->width(), 2);
  ASSERT_EQ(t->height(), 2);
  ExpectPixel(*t, 0, 0, 0.0f, 0.0f);
  // Halving steps two source pixels at a time, so column 1 reads source column 2, which is red
  // 0.2.
  ExpectPixel(*t, 1, 0, 0.2f, 0.0f);
  ExpectPixel(*t, 0, 1, 0.0f, 0.2f);
  ExpectPixel(*t, 1, 1, 0.2f, 0.2f);
}

TEST(TextureScalerTest, BilinearThreeByTwoToTwoByOneHitsSourcePixels) {
  auto t = Numbered(3, 2);
  ASSERT_TRUE(TextureScaler::ResizeThreaded(*t, 2, 1, true, 4));
  ExpectPixel(*t, 0, 0, 0.0f, 0.0f);
  // The step is (3 - 1) / 2 = 1, so column 1 lands exactly on source column 1 and nothing is
  // blended.
  ExpectPixel(*t, 1, 0, 0.1f, 0.0f);
}

TEST(TextureScalerTest, BilinearBlendsBetweenNeighbours) {
  auto t = Numbered(2, 2);
  ASSERT_TRUE(TextureScaler::ResizeThreaded(*t, 4, 4, true, 3));
  // stepX = 1 / (4 / 1) = 0.25: column 2 sits halfway between the two source columns.
  ExpectPixel(*t, 2, 0, 0.05f, 0.0f);
  ExpectPixel(*t, 0, 2, 0.0f, 0.05f);
  // Position 3 * 0.25 = 0.75 lies three quarters of the way from 0 to 0.1 on both axes, giving
  // 0.075.
  ExpectPixel(*t, 3, 3, 0.075f, 0.075f);
}

TEST(TextureScalerTest, SameResultWhateverTheWorkerCount) {
  auto one = Numbered(9, 7), many = Numbered(9, 7);
  // Shrinks the width and grows the height in one call; the pixels must match exactly, with no
  // tolerance.
  TextureScaler::ResizeThreaded(*one, 5, 11, true, 1);
  TextureScaler::ResizeThreaded(*many, 5, 11, true, 6);
  EXPECT_EQ(one->GetPixels(), many->GetPixels());
  TextureScaler::ScalePoint(*one, 3, 3);  // default: one worker per processor
  EXPECT_EQ(one->width(), 3);
}

TEST(TextureScalerTest, RefusesEmptySizesAndKeepsTheTexture) {
  engine::Log::SetConsole(false);
  struct Case {
    int w, h;
  } cases[] = {{0, 4}, {4, 0}, {-1, 3}, {3, -5}};
  for (const Case& c : cases) {
    auto t = Numbered(4, 4);
    const auto before = t->GetPixels();
    // The version must stay the same too, so a refused resize does not count as a change to the
    // texture.
    const auto version = t->version();
    EXPECT_FALSE(TextureScaler::ResizeThreaded(*t, c.w, c.h, true));
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->GetPixels(), before);
    EXPECT_EQ(t->version(), version);
  }
}

TEST(TextureScalerTest, BilinearOnAOnePixelWideSourceFallsBackToNearest) {
  engine::Log::SetConsole(false);
  auto t = Numbered(1, 3);
  // A source one pixel wide has no second column to blend with. Nearest sampling repeats column 0,
  // and row 2 keeps its green of 0.2.
  ASSERT_TRUE(TextureScaler::ResizeThreaded(*t, 2, 3, true));
  ExpectPixel(*t, 1, 2, 0.0f, 0.2f);
}

}  // namespace
