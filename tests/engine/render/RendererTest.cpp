/*
 * Draws on small headless renderers and reads single pixels back through Capture() to pin down
 * exact colours and edges. Further tests trace frames to compare their fingerprints, send an Image
 * through a PNG file and back, and check which way up a Texture stores its rows. Failure cases
 * expect a null, empty or false result, and a texture that refuses a change must keep what it had.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Renderer;
using vktest::Bytes;
using vktest::Rgba;

// A zero or negative side gives a null pointer, so callers have to check the result before
// drawing.
TEST(RendererTest, RefusesEmptyHeadlessSize) {
  engine::Log::SetConsole(false);
  EXPECT_EQ(Renderer::CreateHeadless(0, 10), nullptr);
  EXPECT_EQ(Renderer::CreateHeadless(10, -1), nullptr);
}

// The fill covers columns 2 to 4 and rows 1 to 2. Pixel (4, 2) is the last one inside and (5, 2)
// the first one outside, so a fill that is off by one in width shows.
TEST(RendererTest, ClearFillAndCaptureShareOnePath) {
  auto r = Renderer::CreateHeadless(8, 6);
  ASSERT_TRUE(r);
  r->BeginFrame();
  r->Clear(Color::FromBytes(10, 20, 30));
  r->FillRect(Rect(2, 1, 3, 2), Color::FromBytes(200, 100, 0));
  Image img = r->Capture();
  ASSERT_EQ(img.width, 8);
  ASSERT_EQ(img.height, 6);
  EXPECT_EQ(Bytes(img.GetPixel(0, 0)), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(2, 1)), (Rgba{200, 100, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(4, 2)), (Rgba{200, 100, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(5, 2)), (Rgba{10, 20, 30, 255}));
}

// The first draw is needed: the renderer has already shown the red texture when its pixel changes,
// so a copy kept from that draw would still come out red in the second capture.
TEST(RendererTest, TextureChangesReachTheScreenAfterApply) {
  auto r = Renderer::CreateHeadless(4, 4);
  ASSERT_TRUE(r);
  auto tex = engine::Texture::Create(1, 1, Color::FromBytes(255, 0, 0));
  r->DrawTexture(*tex, {}, Rect(0, 0, 4, 4));
  EXPECT_EQ(Bytes(r->Capture().GetPixel(1, 1)), (Rgba{255, 0, 0, 255}));
  tex->SetPixel(0, 0, Color::FromBytes(0, 0, 255));
  tex->Apply();
  r->DrawTexture(*tex, {}, Rect(0, 0, 4, 4));
  EXPECT_EQ(Bytes(r->Capture().GetPixel(1, 1)), (Rgba{0, 0, 255, 255}));
}

// On a white texture the tint is the result: 2.5 is held at 255, 0.5 becomes 127.5 and rounds to
// 128, and -1 is held at 0.
TEST(RendererTest, TintAboveOneIsClampedWhenDrawn) {
  auto r = Renderer::CreateHeadless(2, 2);
  ASSERT_TRUE(r);
  r->Clear(Color::Black());
  auto tex = engine::Texture::Create(1, 1, Color::White());
  r->DrawTexture(*tex, {}, Rect(0, 0, 2, 2), 0, {}, false, false, Color(2.5f, 0.5f, -1, 1));
  EXPECT_EQ(Bytes(r->Capture().GetPixel(0, 0)), (Rgba{255, 128, 0, 255}));
}

// A window redraws only when its frame would look different: the fingerprint of a frame's draw
// calls is the same for the same picture, changes with any change to it, and tracing draws
// nothing.
TEST(RendererTest, TracedFramesMatchOnlyWhenTheyWouldLookTheSame) {
  auto r = Renderer::CreateHeadless(8, 8);
  ASSERT_TRUE(r);
  auto tex = engine::Texture::Create(1, 1, Color::FromBytes(255, 0, 0));
  engine::TextLayout words;
  words.pixelSize = 12;
  words.glyphs.push_back({U'A', 1, 0, Color::White()});
  // One picture to trace. Each entry after the first changes a single thing, so a mismatch points
  // to the kind of draw call whose details went missing from the fingerprint.
  struct Frame {
    const char* what;
    Rect sprite;
    Color fill;
    char32_t letter;
    bool same;  // as the first frame
  } frames[] = {
      {"the same picture", Rect(1, 1, 4, 4), Color::FromBytes(0, 0, 40), U'A', true},
      {"the sprite moved a pixel", Rect(2, 1, 4, 4), Color::FromBytes(0, 0, 40), U'A', false},
      {"the fill changed colour", Rect(1, 1, 4, 4), Color::FromBytes(0, 0, 41), U'A', false},
      {"another letter", Rect(1, 1, 4, 4), Color::FromBytes(0, 0, 40), U'B', false},
  };
  // Traces one frame and returns its fingerprint. The layout `words` is shared between calls, so
  // the letter is set anew each time before the text is drawn.
  auto trace = [&](const Frame& f) {
    r->BeginTrace();
    r->Clear(Color::Black());
    r->FillRect(Rect(0, 0, 8, 2), f.fill);
    r->DrawTexture(*tex, {}, f.sprite);
    words.glyphs[0].codepoint = f.letter;
    r->DrawText(words, {0, 4});
    return r->EndTrace();
  };
  r->BeginFrame();
  // White is the marker for the check below: a traced frame that really drew would leave the red
  // sprite at (2, 2).
  r->Clear(Color::White());
  const std::uint64_t first = trace(frames[0]);
  EXPECT_EQ(Bytes(r->Capture().GetPixel(2, 2)), (Rgba{255, 255, 255, 255})) << "nothing drawn";
  // The list starts with the first frame again, which also shows that a new trace does not carry
  // over anything from the one before.
  for (const Frame& f : frames) EXPECT_EQ(trace(f) == first, f.same) << f.what;
  // A texture whose pixels changed is another picture.
  tex->SetPixel(0, 0, Color::FromBytes(0, 0, 255));
  // The draw calls are now identical to those of the first frame; only the texture's content
  // differs, and that alone has to change the fingerprint.
  tex->Apply();
  EXPECT_NE(trace(frames[0]), first);
}

TEST(ImageTest, PngRoundTripKeepsPixels) {
  const auto dir = std::filesystem::temp_directory_path() / "vk_render_png";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  Image img(3, 2, Color::FromBytes(1, 2, 3));
  // The last pixel is the one with partial alpha. Its colour must come back as 250, 128, 7, not
  // scaled by the alpha of 100.
  img.SetPixel(2, 1, Color::FromBytes(250, 128, 7, 100));
  ASSERT_TRUE(img.SavePng(path));
  // No temporary file may be left beside the picture after a successful save.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  auto back = Image::LoadFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(Bytes(back->GetPixel(0, 0)), (Rgba{1, 2, 3, 255}));
  EXPECT_EQ(Bytes(back->GetPixel(2, 1)), (Rgba{250, 128, 7, 100}));
  std::filesystem::remove_all(dir);
}

// Bad bytes, no bytes, a missing file, an unreachable folder and an image without pixels each come
// back as an empty or false result that the caller can test.
TEST(ImageTest, FailuresAreReportedNotHidden) {
  engine::Log::SetConsole(false);
  const char garbage[] = "not an image at all";
  EXPECT_FALSE(Image::Decode(garbage, sizeof garbage));
  EXPECT_FALSE(Image::Decode(nullptr, 0));
  EXPECT_FALSE(Image::LoadFile("/nonexistent/picture.png"));
  EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/shot.png"));
  EXPECT_FALSE(Image().SavePng("/tmp/vk_empty.png"));
}

// Texture coordinates start at the bottom, Image coordinates at the top. In a picture 2 high,
// texture row 0 is therefore image row 1, and GetPixels() begins with the bottom row.
TEST(TextureTest, PixelRowsRunBottomToTop) {
  auto tex = engine::Texture::Create(2, 2);
  tex->SetPixel(0, 0, Color::FromBytes(255, 0, 0));  // bottom-left
  EXPECT_EQ(Bytes(tex->image().GetPixel(0, 1)), (Rgba{255, 0, 0, 255}));
  const auto px = tex->GetPixels();
  ASSERT_EQ(px.size(), 4u);
  EXPECT_EQ(Bytes(px[0]), (Rgba{255, 0, 0, 255}));
  // One colour for four pixels is refused, and so is a width of zero; the width is still 2
  // afterwards.
  EXPECT_FALSE(tex->SetPixels({Color::White()}));
  EXPECT_FALSE(tex->Reinitialize(0, 5));
  EXPECT_EQ(tex->width(), 2);
  EXPECT_TRUE(tex->Reinitialize(3, 1));
  EXPECT_EQ(tex->GetPixels().size(), 3u);
}

// The version has to stay the same along with the size, because a failed load has not changed the
// picture.
TEST(TextureTest, LoadImageKeepsOldPictureOnBadData) {
  engine::Log::SetConsole(false);
  auto tex = engine::Texture::Create(2, 3);
  const auto before = tex->version();
  EXPECT_FALSE(tex->LoadImage("xx", 2));
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->version(), before);
}

}  // namespace
