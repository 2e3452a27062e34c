// Content pictures: one shared texture per file, decoded on a worker, shrunk for small
// targets, let go when no one holds them, and their CPU copy dropped once drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "TestWorld.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Texture;
using engine::TextureCache;
using vktest::Bytes;
using vktest::Rgba;

// Four quadrants: red, green / blue, white (top row first), `side` pixels square.
Image Quadrants(int side) {
  Image img(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool right = x >= side / 2, bottom = y >= side / 2;
      img.SetPixel(x, y,
                   !bottom ? (right ? Color::FromBytes(0, 255, 0) : Color::FromBytes(255, 0, 0))
                           : (right ? Color::White() : Color::FromBytes(0, 0, 255)));
    }
  return img;
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::MainThread::MarkCurrentThreadAsMain();
    saved_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(dir_.path());
    std::filesystem::create_directories(dir_.path() + "/Sprites");
    ASSERT_TRUE(Quadrants(16).SavePng(dir_.path() + "/Sprites/quad.png"));
    std::ofstream(dir_.path() + "/Sprites/text.png") << "not a picture at all";
    TextureCache::Trim();
    TextureCache::SetTarget(TextureCache::kArtScreenWidth, TextureCache::kArtScreenHeight);
  }
  void TearDown() override {
    TextureCache::Trim();
    TextureCache::SetTarget(TextureCache::kArtScreenWidth, TextureCache::kArtScreenHeight);
    engine::Paths::SetContentPath(saved_);
  }
  // Up to ten seconds: a machine busy with other work may be slow to run a worker.
  static void WaitUntil(const std::function<bool()>& ready) {
    for (int i = 0; i < 10000 && !ready(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  vktest::TempDir dir_;
  std::string saved_;
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheSpelling) {
  auto a = TextureCache::Load("Sprites/quad");
  auto b = TextureCache::Load("Sprites/quad.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  auto sprite = engine::Sprite::LoadContent("Sprites/quad");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture.get(), a.get());
  EXPECT_EQ(TextureCache::size(), 1u);
}

TEST_F(TextureCacheTest, RefusesWhatIsNotAContentPicture) {
  for (const char* path : {"../Sprites/quad", "/etc/passwd", "Sprites/none", "Sprites/text"})
    EXPECT_EQ(TextureCache::Load(path), nullptr) << path;
  EXPECT_EQ(TextureCache::size(), 0u);
}

TEST_F(TextureCacheTest, SizeIsKnownAtOnceAndPixelsArriveFromAWorker) {
  auto t = TextureCache::Load("Sprites/quad");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 16);
  EXPECT_EQ(t->height(), 16);
  // Nothing here asks for the pixels: only a worker can have decoded them.
  WaitUntil([&] { return t->pixelsReady(); });
  EXPECT_TRUE(t->pixelsReady());
  EXPECT_EQ(Bytes(t->GetPixel(0, 15)), (Rgba{255, 0, 0, 255}));  // top-left
  EXPECT_EQ(Bytes(t->GetPixel(15, 0)), (Rgba{255, 255, 255, 255}));
}

TEST_F(TextureCacheTest, SmallTargetsHoldPicturesShrunkButSizedAsTheFile) {
  struct Case {
    int width, height;
    int pixels;  // held pixels of the 16-pixel picture
  };
  for (const Case& c : {Case{1080, 1920, 16}, Case{540, 960, 8}, Case{270, 480, 4},
                        Case{2160, 3840, 16}, Case{1920, 1080, 16}}) {
    TextureCache::Trim();
    TextureCache::SetTarget(c.width, c.height);
    auto t = TextureCache::Load("Sprites/quad");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 16) << c.width;
    EXPECT_EQ(t->pixelWidth(), c.pixels) << c.width;
    EXPECT_EQ(t->image().width, c.pixels) << c.width;
    // Reads stay in the file's pixels.
    EXPECT_EQ(Bytes(t->GetPixel(15, 15)), (Rgba{0, 255, 0, 255})) << c.width;
    EXPECT_EQ(Bytes(t->GetPixel(0, 0)), (Rgba{0, 0, 255, 255})) << c.width;
  }
}

TEST_F(TextureCacheTest, KeptAcrossAShortGapThenLetGo) {
  auto first = TextureCache::Load("Sprites/quad");
  const auto id = first->id();
  first.reset();
  for (int i = 0; i < TextureCache::kKeepFrames; ++i) TextureCache::EndFrame();
  // A scene built right after the last one let go of it gets the same texture.
  auto again = TextureCache::Load("Sprites/quad");
  EXPECT_EQ(again->id(), id);
  // Held, it stays however long.
  for (int i = 0; i < 3 * TextureCache::kKeepFrames; ++i) TextureCache::EndFrame();
  EXPECT_EQ(TextureCache::size(), 1u);
  std::weak_ptr<Texture> watch = again;
  again.reset();
  for (int i = 0; i <= TextureCache::kKeepFrames; ++i) TextureCache::EndFrame();
  EXPECT_EQ(TextureCache::size(), 0u);
  EXPECT_TRUE(watch.expired());
  EXPECT_NE(TextureCache::Load("Sprites/quad")->id(), id);
}

TEST_F(TextureCacheTest, DrawnPicturesDropTheirCpuCopyAndStayDrawable) {
  auto r = engine::Renderer::CreateHeadless(16, 16);
  ASSERT_TRUE(r);
  auto t = TextureCache::Load("Sprites/quad");
  for (int frame = 0; frame < 2; ++frame) {
    r->BeginFrame();
    r->Clear(Color::Black());
    r->DrawTexture(*t, {}, Rect(0, 0, 16, 16));
    EXPECT_FALSE(t->pixelsReady()) << "the renderer holds the only copy";
    // What waits to put a picture up must not wait for pixels nobody will decode again.
    EXPECT_TRUE(t->readyToDraw());
    Image shot = r->Capture();
    EXPECT_EQ(Bytes(shot.GetPixel(2, 2)), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Bytes(shot.GetPixel(13, 2)), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Bytes(shot.GetPixel(2, 13)), (Rgba{0, 0, 255, 255}));
  }
  // Not drawn for long, the renderer keeps it: it could not get the pixels back for free.
  for (std::uint64_t i = 0; i < 2 * engine::Renderer::kTextureKeepFrames; ++i) r->BeginFrame();
  EXPECT_EQ(r->cachedTextureCount(), 1u);
  // Reading the pixels reads the file again.
  EXPECT_EQ(Bytes(t->GetPixel(15, 0)), (Rgba{255, 255, 255, 255}));
  // Gone with its texture.
  t.reset();
  TextureCache::Trim();
  for (int i = 0; i < 60; ++i) r->BeginFrame();
  EXPECT_EQ(r->cachedTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ShrunkPictureDrawsWhereTheFullOneDid) {
  struct Case {
    Rect src;  // in the file's pixels, from the top-left
    Rgba colour;
  };
  TextureCache::SetTarget(540, 960);
  auto t = TextureCache::Load("Sprites/quad");
  ASSERT_EQ(t->pixelWidth(), 8);
  auto r = engine::Renderer::CreateHeadless(8, 8);
  for (const Case& c :
       {Case{Rect(0, 0, 8, 8), {255, 0, 0, 255}}, Case{Rect(8, 0, 8, 8), {0, 255, 0, 255}},
        Case{Rect(0, 8, 8, 8), {0, 0, 255, 255}}, Case{Rect(8, 8, 8, 8), {255, 255, 255, 255}}}) {
    r->Clear(Color::Black());
    r->DrawTexture(*t, c.src, Rect(0, 0, 8, 8));
    Image shot = r->Capture();
    EXPECT_EQ(Bytes(shot.GetPixel(0, 0)), c.colour) << c.src.x << "," << c.src.y;
    EXPECT_EQ(Bytes(shot.GetPixel(7, 7)), c.colour) << c.src.x << "," << c.src.y;
  }
}

TEST(ImageShrinkTest, AveragesWhatEachPixelCoversWithoutDarkeningEdges) {
  struct Case {
    const char* label;
    std::vector<Color> pixels;  // 2 x 2, shrunk to 1 x 1
    Rgba expected;
  };
  const Color red = Color::FromBytes(255, 0, 0), clear = Color(0, 0, 0, 0);
  for (const Case& c : {
           Case{"solid", {red, red, red, red}, {255, 0, 0, 255}},
           Case{"black and white",
                {Color::Black(), Color::White(), Color::White(), Color::Black()},
                {128, 128, 128, 255}},
           // A colour next to transparent black stays its colour, only fainter.
           Case{"edge", {red, clear, clear, red}, {255, 0, 0, 128}},
           Case{"nothing", {clear, clear, clear, clear}, {0, 0, 0, 0}},
       }) {
    Image img(2, 2);
    for (int i = 0; i < 4; ++i) img.SetPixel(i % 2, i / 2, c.pixels[i]);
    Image out = engine::ShrinkImage(img, 1, 1);
    ASSERT_EQ(out.width, 1) << c.label;
    EXPECT_EQ(Bytes(out.GetPixel(0, 0)), c.expected) << c.label;
  }
}

TEST(ImageShrinkTest, OddSizesKeepStripesInPlace) {
  // Three columns red, green, blue into two: the middle one is shared half and half.
  Image img(3, 1);
  img.SetPixel(0, 0, Color::FromBytes(255, 0, 0));
  img.SetPixel(1, 0, Color::FromBytes(0, 255, 0));
  img.SetPixel(2, 0, Color::FromBytes(0, 0, 255));
  Image out = engine::ShrinkImage(img, 2, 1);
  EXPECT_EQ(Bytes(out.GetPixel(0, 0)), (Rgba{170, 85, 0, 255}));
  EXPECT_EQ(Bytes(out.GetPixel(1, 0)), (Rgba{0, 85, 170, 255}));
  // Never larger, never empty.
  EXPECT_EQ(engine::ShrinkImage(img, 10, 10).width, 3);
  EXPECT_EQ(engine::ShrinkImage(img, 0, 0).width, 1);
}

TEST(PictureWorkersTest, DecodesOffTheMainThreadAndAnswersOnIt) {
  engine::Log::SetConsole(false);
  engine::MainThread::MarkCurrentThreadAsMain();
  vktest::TempDir dir;
  ASSERT_TRUE(Quadrants(16).SavePng(dir.path() + "/q.png"));
  std::ifstream in(dir.path() + "/q.png", std::ios::binary);
  std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    float scale;
    int width;  // 0: does not decode
  };
  for (const Case& c : {Case{"whole", png, 1, 16}, Case{"half", png, 0.5f, 8},
                        Case{"garbage", {1, 2, 3, 4}, 1, 0}, Case{"empty", {}, 1, 0}}) {
    std::optional<std::optional<Image>> got;
    bool onMain = false;
    std::atomic<SDL_threadID> worker{0};
    engine::PictureWorkers::Run([&] { worker = SDL_ThreadID(); });
    engine::PictureWorkers::DecodeAsync(c.bytes, c.scale, [&](std::optional<Image> image) {
      onMain = engine::MainThread::IsMainThread();
      got = std::move(image);
    });
    for (int i = 0; i < 10000 && (!got || worker == 0); ++i) {
      engine::MainThread::Drain();
      if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got) << c.label;
    EXPECT_TRUE(onMain) << c.label;
    EXPECT_NE(worker, SDL_ThreadID()) << c.label;
    EXPECT_EQ(got->has_value(), c.width > 0) << c.label;
    if (*got) {
      EXPECT_EQ((*got)->width, c.width) << c.label;
      EXPECT_EQ((*got)->rgba, engine::ShrinkImage(Quadrants(16), c.width, c.width).rgba) << c.label;
    }
  }
}

}  // namespace
