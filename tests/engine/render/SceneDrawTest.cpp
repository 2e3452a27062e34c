/*
 * Builds small scenes in the fixture's world, renders them through its camera and checks the
 * pixels that come back. Positions are worked out by hand from the scale, with world y pointing up
 * and captured rows counted from the top. Other tests check camera conversions, text layout, font
 * fallback and the life of a particle burst. The last one joins sprites, text and particles in a
 * single picture and checks it after a trip through a PNG file.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;
using vktest::Bytes;
using vktest::Rgba;

// Adds the two steps that the drawing tests repeat: placing a solid sprite and turning the current
// world into an image.
class SceneDrawTest : public vktest::RenderFixture {
 protected:
  // The sprite is 20 pixels at 10 pixels per unit with its pivot in the middle, so it reaches one
  // unit to each side of `at`.
  SpriteRenderer* AddSprite(Color c, Vec3 at, int order = 0) {
    auto* go = GameObject::Create("sprite");
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = SolidSprite(c);  // 2 x 2 world units
    sr->sortingOrder = order;
    return sr;
  }
  // Renders the world anew on each call, so changes made to components since the last call show in
  // the returned image.
  engine::Image Frame() {
    engine::RenderWorld(*world_, *renderer_);
    return renderer_->Capture();
  }
};

// Bounds start at the lower left corner: the centre (1, 2) less one unit each way is (0, 1).
TEST_F(SceneDrawTest, SpriteLandsWhereTheCameraSaysAndHasBounds) {
  auto* sr = AddSprite(Color::FromBytes(255, 0, 0), {1, 2, 0});
  const auto b = sr->bounds();
  EXPECT_FLOAT_EQ(b.x, 0);
  EXPECT_FLOAT_EQ(b.y, 1);
  EXPECT_FLOAT_EQ(b.width, 2);
  EXPECT_FLOAT_EQ(b.height, 2);
  const auto img = Frame();
  // World (1, 2) is pixel (60, 30) from the top-left; the sprite covers 50..70 x 20..40.
  EXPECT_EQ(Bytes(img.GetPixel(60, 30)), (Rgba{255, 0, 0, 255}));
  // (51, 21) lies just inside the top left corner, while (71, 30) and (60, 41) lie just past the
  // right and bottom edges. An offset of two pixels would fail one of them.
  EXPECT_EQ(Bytes(img.GetPixel(51, 21)), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(71, 30)), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(60, 41)), (Rgba{0, 0, 0, 255}));
}

// All three sprites cover the same spot. Blue is created first but has order 5 against green's 1,
// so it ends on top; red would cover both with order 9 if disabling it did not take it out of the
// frame.
TEST_F(SceneDrawTest, SortingOrderBeatsCreationOrderAndDisabledIsSkipped) {
  AddSprite(Color::FromBytes(0, 0, 255), {0, 0, 0}, 5);
  AddSprite(Color::FromBytes(0, 255, 0), {0, 0, 0}, 1);
  auto* hidden = AddSprite(Color::FromBytes(255, 0, 0), {0, 0, 0}, 9);
  hidden->SetEnabled(false);
  EXPECT_EQ(Bytes(Frame().GetPixel(50, 50)), (Rgba{0, 0, 255, 255}));
}

TEST_F(SceneDrawTest, FlipAndPivotMoveThePicture) {
  // Left half red, right half blue.
  auto tex = engine::Texture::Create(2, 1);
  tex->SetPixel(0, 0, Color::FromBytes(255, 0, 0));
  tex->SetPixel(1, 0, Color::FromBytes(0, 0, 255));
  auto* go = GameObject::Create("flip");
  auto* sr = go->AddComponent<SpriteRenderer>();
  // Two pixels by one at half a pixel per unit give 4 x 2 units, which is 40 x 20 pixels on
  // screen, growing right and up from the pivot at the centre of the screen.
  sr->sprite = engine::Sprite::Create(tex, {}, {0, 0}, 0.5f);  // 4 x 2 world units
  auto img = Frame();
  // Pivot at the bottom-left: the picture spans x 50..90, y 30..50 in pixels.
  EXPECT_EQ(Bytes(img.GetPixel(55, 45)), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(85, 45)), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(45, 45)), (Rgba{0, 0, 0, 255}));
  // The blue half was the far one from the pivot and still is, so it now fills 10..30 and red
  // fills 30..50.
  sr->flipX = true;  // mirrored about the pivot: now spans 10..50
  img = Frame();
  EXPECT_EQ(Bytes(img.GetPixel(15, 45)), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(45, 45)), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(Bytes(img.GetPixel(55, 45)), (Rgba{0, 0, 0, 255}));
}

// The component keeps 1.6 as written, so code that reads the tint back gets the full value; the
// limit applies when the pixel is drawn, where red becomes 255 and 0.5 becomes 128.
TEST_F(SceneDrawTest, BrightTintIsStoredAsIsAndClampedOnScreen) {
  auto* sr = AddSprite(Color::White(), {0, 0, 0});
  sr->color = Color(1.6f, 0.5f, 0.0f, 1);
  EXPECT_FLOAT_EQ(sr->color.r, 1.6f);
  EXPECT_EQ(Bytes(Frame().GetPixel(50, 50)), (Rgba{255, 128, 0, 255}));
}

TEST_F(SceneDrawTest, CameraConvertsBetweenSpaces) {
  // The same point in three spaces. Screen values count pixels from the bottom left, so (2.5, -1)
  // is 50 + 25 = 75 across and 50 - 10 = 40 up; viewport values are those divided by 100. The z of
  // both is the distance from the camera at -10, so world z 2 gives 12.
  struct Case {
    Vec3 world, screen, viewport;
  } cases[] = {
      {{0, 0, 0}, {50, 50, 10}, {0.5f, 0.5f, 10}},
      {{-5, -5, 0}, {0, 0, 10}, {0, 0, 10}},
      {{5, 5, 2}, {100, 100, 12}, {1, 1, 12}},
      {{2.5f, -1, 0}, {75, 40, 10}, {0.75f, 0.4f, 10}},
  };
  for (const Case& c : cases) {
    const Vec3 s = camera_->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-4);
    EXPECT_NEAR(s.y, c.screen.y, 1e-4);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4);
    const Vec3 v = camera_->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
    // The way back needs the distance in z as well as x and y, or the point would return on the
    // wrong plane.
    const Vec3 back = camera_->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
    EXPECT_NEAR(back.z, c.world.z, 1e-4);
  }
  // With size 10 a unit is 5 pixels. The point is level with the camera in x and 10 units above
  // it, so it lands 50 pixels over the centre, at the top edge of 100.
  camera_->transform()->SetPosition({3, 0, -10});
  camera_->orthographicSize = 10;
  EXPECT_NEAR(camera_->WorldToScreenPoint({3, 10, 0}).y, 100, 1e-4);
  EXPECT_NEAR(camera_->aspect(), 1.0f, 1e-6);
  EXPECT_EQ(engine::Camera::main(), camera_);
}

// Each letter is asked for by itself, so the failure message names the code point that the face
// lacks. Many of these carry two marks, such as a breve with a tone.
TEST_F(SceneDrawTest, FontCoversVietnamese) {
  auto& fonts = engine::FontLibrary::Shared();
  TTF_Font* font = fonts.Get(24);
  ASSERT_NE(font, nullptr) << fonts.FontPath();
  for (char32_t cp : engine::DecodeUtf8("ĐiểmcaoắằẳẵặơưỮỹ"))
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << static_cast<unsigned>(cp);
}

TEST_F(SceneDrawTest, TextLayoutComposesMarksAppliesColoursAndWraps) {
  auto& fonts = engine::FontLibrary::Shared();
  engine::TextStyle style;
  style.pixelSize = 20;
  // "ể" written decomposed (e + circumflex + hook) lays out as one character.
  auto decomposed = engine::LayoutText(fonts, "Đi\x65\xCC\x82\xCC\x89m", style);
  auto composed = engine::LayoutText(fonts, "Điểm", style);
  // The four are Đ, i, ể and m. Marks laid out on their own would make six, and a different width
  // from the composed spelling would show that they still took up room.
  EXPECT_EQ(decomposed.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(decomposed.width, composed.width);

  // Tags produce no glyphs of their own, and after the closing tag the colour falls back to the
  // style's, which is white by default.
  auto rich = engine::LayoutText(fonts, "a<color=#FF0000>b</color>c", style);
  ASSERT_EQ(rich.glyphs.size(), 3u);
  EXPECT_EQ(rich.glyphs[0].color, Color::White());
  EXPECT_EQ(Bytes(rich.glyphs[1].color), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(rich.glyphs[2].color, Color::White());
  // With tags switched off (a name from a server), the markup is drawn as it stands.
  engine::TextStyle plain = style;
  plain.richText = false;
  auto literal = engine::LayoutText(fonts, "a<color=#FF0000>b</color>c", plain);
  // The text is plain ASCII, so each of its 26 bytes is one character and gets one glyph, the tags
  // included.
  EXPECT_EQ(literal.glyphs.size(), std::string("a<color=#FF0000>b</color>c").size());
  for (const auto& g : literal.glyphs) EXPECT_EQ(g.color, Color::White());

  style.maxWidth = 60;
  auto wrapped = engine::LayoutText(fonts, "one two three four", style);
  EXPECT_GT(wrapped.lineCount, 1);
  EXPECT_LE(wrapped.width, 60);
  // A fresh style is used so that the width limit set above does not apply: the break comes from
  // the newline alone. The newline leaves no glyph, so glyph 1 is "b", and its larger y means that
  // lines run downwards.
  auto lines = engine::LayoutText(fonts, "a\nb", engine::TextStyle{});
  EXPECT_EQ(lines.lineCount, 2);
  EXPECT_GT(lines.glyphs[1].y, lines.glyphs[0].y);
}

TEST_F(SceneDrawTest, WrappingBreaksAtTheLastSpaceThatFitsAndKeepsLongWordsWhole) {
  auto& fonts = engine::FontLibrary::Shared();
  engine::TextStyle style;
  style.pixelSize = 20;
  // Limits are given in widths of "W" measured from the face in use, so the cases hold whatever
  // font the machine has. The space is what "W W" takes beyond its two letters.
  const float w = engine::LayoutText(fonts, "W", style).width;
  const float space = engine::LayoutText(fonts, "W W", style).width - 2 * w;
  ASSERT_GT(w, 0);
  struct Case {
    std::string text;
    float maxWidthInWs;
    std::vector<std::string> lines;
  };
  // Far wider than any limit below, to show that a word is moved to the next line or left where it
  // is, but never split.
  const std::string longWord(5000, 'W');
  const Case cases[] = {
      {"WW WW WW", 5.5f, {"WW WW", "WW"}},
      {"WW WW WW", 2.5f, {"WW", "WW", "WW"}},
      {"WWWWWW WW", 3.0f, {"WWWWWW", "WW"}},     // an over-long first word stays whole
      {"W " + longWord, 3.0f, {"W", longWord}},  // a long word after a space moves down whole
      {longWord + " W", 3.0f, {longWord, "W"}},
      {" WWWW", 2.0f, {" WWWW"}},  // a leading space is no place to break
      {"WW\n WWWW", 2.0f, {"WW", " WWWW"}},
      {"WW\nWW WW", 5.5f, {"WW", "WW WW"}},
  };
  for (const Case& c : cases) {
    // Two spaces are added so that letters decide what fits. At 5.5, "WW WW" needs 4 letters and
    // one space and fits; a third "WW" needs 6 letters and two spaces and does not.
    style.maxWidth = c.maxWidthInWs * w + 2 * space;
    const engine::TextLayout layout = engine::LayoutText(fonts, c.text, style);
    std::vector<std::string> lines;
    // Lines are rebuilt from the glyphs: a change in y opens a new one. The start value differs
    // from the first glyph's y, so the first glyph opens a line too.
    float lastY = -1;
    for (const auto& g : layout.glyphs) {
      if (g.y != lastY) lines.emplace_back();
      lastY = g.y;
      // The cast is enough because the cases hold nothing but ASCII. The expected lines also show
      // that the space at which a line breaks leaves no glyph, while a leading space keeps its
      // own.
      lines.back() += static_cast<char>(g.codepoint);
    }
    EXPECT_EQ(lines, c.lines) << c.text.substr(0, 12) << " at " << c.maxWidthInWs;
    EXPECT_EQ(layout.lineCount, static_cast<int>(c.lines.size())) << c.text.substr(0, 12);
  }
}

TEST_F(SceneDrawTest, MissingFontOverrideFallsBackToTheDefault) {
  // This is the shared instance, so a path set here would otherwise outlive this test and reach
  // the others that draw text.
  auto& fonts = engine::FontLibrary::Shared();
  fonts.SetFontPath("/nonexistent/font.ttf");
  EXPECT_NE(fonts.Get(16), nullptr);
  EXPECT_EQ(fonts.FontPath(), engine::FontLibrary::FindDefaultFontPath());
  fonts.SetFontPath("");
}

TEST_F(SceneDrawTest, ParticleBurstPicksColoursBetweenTwoAndDies) {
  auto* go = GameObject::Create("burst");
  auto* ps = go->AddComponent<engine::ParticleSystem>();  // plays on awake
  ASSERT_TRUE(ps->isPlaying());
  // The default burst is 20 particles, already emitted when the component is added.
  EXPECT_EQ(ps->particleCount(), 20);
  // Stopping with true also removes the live particles: the count after Play() is 50, not 70.
  ps->Stop(true);
  ps->startColor = engine::ParticleColor(Color(1, 0, 0, 1), Color(1, 1, 1, 1));
  ps->startLifetime = 0.5f;
  ps->burstCount = 50;
  ps->Play();
  ASSERT_EQ(ps->particleCount(), 50);
  // Red is 1 at both ends of the range, and green and blue run from 0 to 1 together. Finding them
  // equal shows that one random position is used for the whole colour, not one per channel.
  for (const auto& p : ps->particles()) {
    EXPECT_FLOAT_EQ(p.color.r, 1);
    EXPECT_GE(p.color.g, 0);
    EXPECT_LE(p.color.g, 1);
    EXPECT_FLOAT_EQ(p.color.g, p.color.b);
  }
  // The steps add up: 0.4 s is short of the 0.5 s lifetime, 0.6 s is past it, and 1.1 s is past
  // the one-second cycle. Only then is the system no longer alive, though its particles went
  // earlier.
  ps->Simulate(0.4f);
  EXPECT_EQ(ps->particleCount(), 50);
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // the one-second cycle is not over yet
  ps->Simulate(0.5f);
  EXPECT_FALSE(ps->isAlive());
}

// The whole path a screenshot takes: sprites, a Vietnamese label and a particle burst,
// rendered headless, written as PNG, read back and checked at a few points.
TEST_F(SceneDrawTest, HeadlessScreenshotOfASceneIsWrittenAsPng) {
  // Replaces the fixture's 100 x 100 target. The camera still shows 10 units from top to bottom,
  // now spread over 200 pixels, and the square shape keeps the aspect at 1.
  renderer_ = engine::Renderer::CreateHeadless(200, 200);  // 20 pixels per unit
  camera_->backgroundColor = Color::FromBytes(20, 20, 40);
  auto* left = AddSprite(Color::FromBytes(255, 0, 0), {-3, 3, 0});
  auto* right = AddSprite(Color::FromBytes(0, 200, 0), {3, 3, 0});
  right->sortingOrder = 2;

  auto* label = GameObject::Create("label");
  label->transform()->SetPosition({0, -1, 0});
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->text = "Điểm cao: 1,234";
  text->style.pixelSize = 20;
  text->style.color = Color::FromBytes(255, 255, 0);
  text->pixelsPerUnit = 20;  // one font pixel per screen pixel

  auto* fx = GameObject::Create("fx");
  fx->transform()->SetPosition({0, -3.5f, 0});
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  // The system began playing with its defaults when it was added, so it is cleared first;
  // otherwise particles with the old colours and speed would mix with the new ones.
  ps->Stop(true);
  ps->startColor = engine::ParticleColor(Color::FromBytes(0, 255, 255), Color::White());
  // With no speed the burst stays at its origin, and without fading it stays opaque, so a single
  // pixel at that point can be checked for colour.
  ps->startSpeed = 0.0f;
  ps->startSize = 1.0f;
  ps->fadeOut = false;
  ps->Play();

  engine::RenderWorld(*world_, *renderer_);
  const auto dir = std::filesystem::temp_directory_path() / "vk_render_shot";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "scene.png").string();
  ASSERT_TRUE(renderer_->Capture().SavePng(path));
  auto shot = engine::Image::LoadFile(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 200);

  EXPECT_EQ(Bytes(shot->GetPixel(5, 195)), (Rgba{20, 20, 40, 255}));  // background
  // Three units at 20 pixels each from the centre at 100 give 40 to the left and 160 to the right;
  // three units up give row 40.
  EXPECT_EQ(Bytes(shot->GetPixel(40, 40)), (Rgba{255, 0, 0, 255}));   // world (-3, 3)
  EXPECT_EQ(Bytes(shot->GetPixel(160, 40)), (Rgba{0, 200, 0, 255}));  // world (3, 3)
  // Particles sit at world (0, -3.5) = pixel (100, 170), cyan to white.
  const auto p = Bytes(shot->GetPixel(100, 170));
  // Green and blue are full in both cyan and white, so they are high for any mix. Red depends on
  // the random choice and is left unchecked.
  EXPECT_GT(p.g, 200);
  EXPECT_GT(p.b, 200);
  // The label's box around pixel row 120 holds yellow text pixels and nothing else.
  const auto box = text->bounds();
  // Makes sure that the label is wide enough for the pixel count below to mean something.
  ASSERT_GT(box.width * 20, 100);  // world units to pixels
  // Anti-aliased edges blend yellow into the background, so every lit pixel keeps r == g.
  int yellow = 0, other = 0;
  // These rows hold the label alone: the sprites end at row 60, and the particles, one unit high
  // around row 170, begin near row 160.
  for (int y = 100; y < 140; ++y)
    for (int x = 0; x < 200; ++x) {
      const auto c = Bytes(shot->GetPixel(x, y));
      if (c == Rgba{20, 20, 40, 255}) continue;
      if (c.r > 200 && c.g > 200 && c.b < 100) ++yellow;
      // Background and text both have equal red and green, and so does every blend of them; 12
      // leaves room for rounding. A pixel of a red or green sprite straying into the band would be
      // counted here.
      if (std::abs(c.r - c.g) > 12) ++other;
    }
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(other, 0);
  (void)left;
  // Setting VK_KEEP_SHOT to any value leaves the picture on disk so it can be looked at after the
  // run.
  if (!getenv("VK_KEEP_SHOT")) std::filesystem::remove_all(dir);
}

}  // namespace
