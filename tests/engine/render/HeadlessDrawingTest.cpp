// The headless target draws straight into memory; every kind of draw must come out as SDL's
// software renderer draws it (up to rounding of the blend).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Renderer;
using engine::Texture;
using engine::Vec2;

// 13 x 9 with a clear border, a soft edge and a solid middle, every pixel a different colour,
// so a sampling or blending slip shows.
std::shared_ptr<Texture> Sprite() {
  engine::Image img(13, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) {
      // Distance in pixels to the nearest border: (0, 4) gives 0 and is clear, (1, 4) gives 1 and
      // gets alpha 120, (6, 4) gives 4 and is solid.
      const int edge = std::min(std::min(x, 12 - x), std::min(y, 8 - y));
      const int a = edge == 0 ? 0 : edge == 1 ? 120 : 255;
      // Each channel stays within a byte over the whole picture: red ends at 12 * 19 = 228, green
      // at 8 * 28 = 224, and blue falls no lower than 255 - 108 - 56 = 91.
      img.SetPixel(x, y, Color::FromBytes(x * 19, y * 28, 255 - x * 9 - y * 7, a));
    }
  return Texture::FromImage(img);
}

// The counterpart of Sprite() with no see-through pixel: FromBytes without a fourth value means
// alpha 255. Red runs from 30 to 210 and green from 0 to 230, so neighbours still differ.
std::shared_ptr<Texture> Opaque() {
  engine::Image img(7, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 7; ++x) img.SetPixel(x, y, Color::FromBytes(30 + x * 30, y * 23, 90));
  return Texture::FromImage(img);
}

// One drawing to compare. `draw` runs once on each of the two renderers, so it must do the same
// thing both times and draw only through the renderer it is given.
struct Case {
  const char* name;
  std::function<void(Renderer&)> draw;
};

TEST(HeadlessDrawing, EveryKindOfDrawMatchesSdlsSoftwareRenderer) {
  engine::Log::SetConsole(false);
  const auto sprite = Sprite();
  const auto opaque = Opaque();
  const Color tint{0.9f, 0.5f, 0.7f, 0.6f};
  const Case cases[] = {
      {"opaque art stretched past every edge",
       [&](Renderer& r) {
         // On the 120 x 90 target this reaches from -17.6 to 143.7 across and from -23.2 to 117.6
         // down, so all four sides are cut at a fractional position.
         r.DrawTexture(*opaque, {}, {-17.6f, -23.2f, 161.3f, 140.8f});
       }},
      {"opaque art shrunk inside the screen",
       [&](Renderer& r) {
         r.DrawTexture(*opaque, {}, {10.5f, 20.9f, 5.2f, 7.7f});
       }},
      {"opaque art at half alpha blends",
       [&](Renderer& r) {
         r.Clear(Color::FromBytes(200, 40, 10));
         r.DrawTexture(*opaque, {}, {5, 5, 90, 60}, 0, {}, false, false, {1, 1, 1, 0.5f});
       }},
      {"soft sprite stretched over a fill, cut at the left and top",
       [&](Renderer& r) {
         r.Clear(Color::FromBytes(20, 60, 90));
         r.DrawTexture(*sprite, {}, {-31.7f, -12.4f, 97.3f, 61.1f});
       }},
      {"soft sprite tinted in colour and alpha",
       [&](Renderer& r) {
         r.Clear(Color::FromBytes(250, 250, 250));
         r.DrawTexture(*sprite, {}, {60.2f, 30.8f, 80.4f, 77.7f}, 0, {}, false, false, tint);
       }},
      {"part of the sprite, partly outside the texture",
       [&](Renderer& r) {
         // The source starts at x = 3 and is 14 wide, so it asks for columns up to 17 of a picture
         // that has 13.
         r.DrawTexture(*sprite, {3, 2, 14, 5}, {12, 8, 70, 40});
       }},
      {"flipped on either and both axes",
       [&](Renderer& r) {
         r.DrawTexture(*sprite, {}, {-5.5f, 4, 60, 41}, 0, {}, true, false);
         r.DrawTexture(*sprite, {}, {62, 3.3f, 47, 30}, 0, {}, false, true, tint);
         r.DrawTexture(*opaque, {}, {20, 50, 33, 48}, 0, {}, true, true);
       }},
      {"a turned picture keeps its place between direct draws",
       [&](Renderer& r) {
         // The order shows in the result: the translucent green overlaps the turned sprite, which
         // overlaps the opaque art. A turned picture drawn too early or too late would change the
         // blended colours.
         r.DrawTexture(*opaque, {}, {0, 0, 120, 90});
         r.DrawTexture(*sprite, {}, {30, 20, 50, 40}, 30, {25, 20});
         r.FillRect({40, 30, 20, 20}, {0, 1, 0, 0.5f});
       }},
      {"fills: solid, translucent, thinner than a pixel",
       [&](Renderer& r) {
         r.Clear(Color::FromBytes(10, 20, 30));
         r.FillRect({-5, 10.7f, 60.2f, 30.9f}, Color::FromBytes(200, 100, 0));
         r.FillRect({30, 20, 80, 50}, {0.2f, 0.4f, 1, 0.35f});
         // Only 0.4 of a pixel wide, so both renderers must agree on whether a column lights up at
         // all.
         r.FillRect({100.5f, 0, 0.4f, 90}, Color::White());
       }},
      {"text scaled and faded",
       [&](Renderer& r) {
         r.Clear(Color::FromBytes(30, 30, 60));
         engine::TextStyle style;
         style.pixelSize = 18;
         const auto layout =
             engine::LayoutText(engine::FontLibrary::Shared(), "Tuyệt vời! x12", style);
         r.DrawText(layout, {4.3f, 10.6f}, 1.5f, 0.6f);
         r.DrawText(layout, {-20, 60}, 0.7f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto direct = Renderer::CreateHeadless(120, 90);
    auto sdl = Renderer::CreateHeadless(120, 90, engine::HeadlessDrawing::SdlBlits);
    ASSERT_TRUE(direct && sdl);
    for (Renderer* r : {direct.get(), sdl.get()}) {
      r->BeginFrame();
      // Cases that neither clear nor cover the whole target still start from the same black on
      // both sides.
      r->Clear(Color::Black());
      c.draw(*r);
    }
    const engine::Image a = direct->Capture(), b = sdl->Capture();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
      // The bytes are widened to int before the subtraction, so a negative difference survives
      // until abs. Dividing the byte index by 4 gives the pixel: byte 1000 is pixel 250, reported
      // as (10, 2).
      const int d = std::abs(a.rgba[i] - b.rgba[i]);
      if (d > worst) worst = d, at = i / 4;
    }
    // Two steps out of 255 per channel are allowed for rounding; the message names the first pixel
    // with the largest difference.
    EXPECT_LE(worst, 2) << "at pixel (" << at % 120 << ", " << at / 120 << ")";
  }
}

}  // namespace
