/*
 * Draws the game's advertising posters, the default banner and the share icon, and passes each as
 * PNG bytes to the caller's sink under a name without an extension. Poster and BannerPicture stack
 * the same layers, first a gradient backdrop, then the lane arrows, then outlined text, so the
 * text stays on top.
 */
#include "tools/content/ArtHouseAds.h"

#include <cmath>

#include "tools/content/ArtCanvas.h"

namespace vkc {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Backdrop(cairo_t* cr, int w, int h, const Rgb& top, const Rgb& bottom, double radius) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  RoundedRect(cr, 0, 0, w, h, radius);
  // The context holds its own reference to the gradient, so the pattern can be destroyed after the
  // fill.
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Four falling arrows in the lane colours, as on the play screen.
void Lanes(cairo_t* cr, double x, double y, double size) {
  for (int lane = 0; lane < 4; ++lane) {
    cairo_save(cr);
    // The position is the centre of the first arrow. Odd lanes sit 0.45 of the size lower: size 70
    // at (150, 60) puts lane 1 at (230.5, 91.5).
    cairo_translate(cr, x + lane * size * 1.15, y + (lane % 2) * size * 0.45);
    cairo_scale(cr, size, size);
    // The arrow path points up, so the factors of pi turn it left, down, up and right in lane
    // order.
    cairo_rotate(cr, (lane == 0 ? -0.5 : lane == 1 ? 1 : lane == 2 ? 0 : 0.5) * kPi);
    ArrowPath(cr);
    SetColor(cr, LaneColor(lane));
    cairo_fill_preserve(cr);
    // The width is in scaled units, so 0.06 at size 70 draws a line of 4.2 pixels.
    cairo_set_line_width(cr, 0.06);
    SetColor(cr, {0.1, 0.05, 0.15});
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

std::string Poster(const Rgb& top, const Rgb& bottom, const std::string& title,
                   const std::string& line) {
  Canvas c(640, 360);
  cairo_t* cr = c.cr();
  Backdrop(cr, 640, 360, top, bottom, 36);
  Lanes(cr, 150, 60, 70);
  OutlinedText(cr, title, 320, 230, 64, {1, 0.85, 0.25}, {0.12, 0.08, 0.2});
  OutlinedText(cr, line, 320, 300, 34, {1, 1, 1}, {0.12, 0.08, 0.2});
  return c.Png();
}

// A 4:1 strip like the backend's banners, shown until a slot gets its own.
std::string BannerPicture() {
  Canvas c(512, 128);
  cairo_t* cr = c.cr();
  Backdrop(cr, 512, 128, {0.3, 0.15, 0.55}, {0.55, 0.2, 0.5}, 20);
  Lanes(cr, 40, 30, 34);
  OutlinedText(cr, "VellumKeys", 330, 64, 52, {1, 0.85, 0.25}, {0.12, 0.08, 0.2});
  return c.Png();
}

std::string ShareIcon() {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  SetColor(cr, {1, 1, 1});
  cairo_set_line_width(cr, 8);
  const double pts[3][2] = {{70, 22}, {26, 48}, {70, 74}};
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  cairo_line_to(cr, pts[1][0], pts[1][1]);
  cairo_line_to(cr, pts[2][0], pts[2][1]);
  cairo_stroke(cr);
  // The discs are drawn after the line and cover its ends and its corner.
  for (const auto& p : pts) {
    cairo_arc(cr, p[0], p[1], 13, 0, 2 * kPi);
    cairo_fill(cr);
  }
  return c.Png();
}

}  // namespace

bool DrawHouseAdSprites(const PngSink& sink) {
  bool ok = true;
  // The first failure stops the rest: once ok is false, later pictures are neither drawn nor
  // passed on.
  ok = ok && sink("Sprites/HouseAds/house_ad_0",
                  Poster({0.35, 0.15, 0.6}, {0.9, 0.4, 0.55}, "VellumKeys",
                         "\xc4\x90\xc3\xa1nh gi\xc3\xa1 5 sao nh\xc3\xa9!"));
  // A hex escape takes in every hex digit after it, so text with a letter from a to f right behind
  // an escape needs a split literal.
  ok = ok && sink("Sprites/HouseAds/house_ad_1", Poster({0.05, 0.3, 0.45}, {0.15, 0.65, 0.6},
                                                        "Tr\xc3\xb2 ch\xc6\xa1i m\xe1\xbb\x9bi",
                                                        "T\xe1\xbb\xab nh\xc3\xa0 VellumKeys"));
  ok = ok && sink("Sprites/HouseAds/banner_default", BannerPicture());
  ok = ok && sink("Sprites/UI/icon_share", ShareIcon());
  return ok;
}

}  // namespace vkc
