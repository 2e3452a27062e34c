/*
 * Draws the store pictures (balls, diamond, cell card and its frame) and four tutorial pages, and
 * hands the PNG bytes to the caller's sink by sprite name. The tutorial pages start from PageFrame
 * and share LaneX and kTapY, so notes, bars and fingers line up with the same lanes and tap line.
 * Helpers paint straight onto the page, which makes the call order the layer order. The two public
 * drawing functions stop at the first picture the sink refuses.
 */
#include "tools/content/ArtPanels.h"

#include <cmath>
#include <string>

#include "tools/content/ArtCanvas.h"

namespace vkc {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.1, 0.08, 0.16};
const Rgb kShade{0.62, 0.64, 0.7};
// These words are the endings of the tutorial sprite names and stand in the order in which
// DrawTutorialSprites emits them, so a new page needs an entry in both places.
const char* const kPageKinds[] = {"lane", "tap", "hold", "health"};

// A light ball with its own pattern; the game tints it, so the pattern is a darker grey.
std::string Ball(int pattern) {
  const int size = 160;
  const double cx = size / 2.0, cy = size / 2.0, r = 68;
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  // The inner circle is shifted up and to the left of the ball's centre, so the light seems to
  // come from there.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - 22, cy - 26, 8, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(body, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.8, 0.82, 0.86);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_save(cr);
  // Clipping uses up the circle kept by the preserving fill, which leaves an empty path for the
  // pattern. Patterns may run past the ball, as the stripes do, and are cut at its edge.
  cairo_clip(cr);
  SetColor(cr, kShade);
  cairo_set_line_width(cr, 12);
  switch (pattern) {
    case 0:  // plain, with a ring
      cairo_arc(cr, cx, cy, r - 16, 0, 2 * kPi);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      break;
    case 1:  // stripes
      for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, cx + i * 30 - 80, cy + 80);
        cairo_line_to(cr, cx + i * 30 + 80, cy - 80);
      }
      cairo_stroke(cr);
      break;
    case 2:  // star
      // Ten points 36 degrees apart alternate between radius 46 and 20, starting at the top, which
      // gives five tips. On the empty path the first line_to acts as a move_to.
      for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? 20 : 46;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 3:  // rings
      // With the line width of 12, the outermost ring covers 56 to 68 and so ends exactly at the
      // ball's edge.
      for (double rr : {18.0, 40.0, 62.0}) {
        cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
        cairo_stroke(cr);
      }
      break;
    case 4:  // dots
      // The remainder is negative for negative rows, so row -1 shifts 15 to the left and row 1
      // shifts 15 to the right, while even rows stay centred.
      for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) {
          cairo_arc(cr, cx + x * 30 + (y % 2) * 15, cy + y * 28, 8, 0, 2 * kPi);
          cairo_fill(cr);
        }
      break;
    case 5:  // a beach ball's segments
      // Three wedges of 60 degrees leave equal light gaps between them.
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, i * 2 * kPi / 3, i * 2 * kPi / 3 + kPi / 3);
        cairo_close_path(cr);
        cairo_fill(cr);
      }
      break;
    // Every pattern number without a case of its own lands here, so numbers above 6 would repeat
    // this picture.
    default:  // a note head
      cairo_save(cr);
      cairo_translate(cr, cx - 10, cy + 22);
      cairo_rotate(cr, -0.4);
      cairo_scale(cr, 1.35, 1.0);
      cairo_arc(cr, 0, 0, 20, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
      cairo_rectangle(cr, cx + 12, cy - 44, 10, 64);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
  // Shine and outline.
  cairo_arc(cr, cx - 24, cy - 28, 14, 0, 2 * kPi);
  SetColor(cr, kWhite, 0.8);
  cairo_fill(cr);
  // Drawn after the clip is lifted, because half of the 5 pixel line lies outside the ball and
  // would otherwise be cut away.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetColor(cr, {0.35, 0.36, 0.42});
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  return c.Png();
}

// The widest points lie 0.18 of the height above the centre, with a narrower flat top and a single
// tip at the bottom.
void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy - h * 0.18);
  cairo_line_to(cr, cx - w * 0.28, cy - h / 2);
  cairo_line_to(cr, cx + w * 0.28, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy - h * 0.18);
  cairo_line_to(cr, cx, cy + h / 2);
  cairo_close_path(cr);
}

std::string Diamond() {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  DiamondPath(cr, 48, 50, 84, 72);
  SetColor(cr, {0.3, 0.85, 1});
  cairo_fill_preserve(cr);
  SetColor(cr, {0.05, 0.35, 0.6});
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Facets.
  cairo_set_line_width(cr, 3);
  // The facet coordinates are worked out by hand from the outline call above: centre 48, 50 and
  // size 84 by 72 give sides at 6 and 90, a top at 14, the widest line at about 37 and the tip at
  // 86. Change them along with that call.
  cairo_move_to(cr, 6, 37);
  cairo_line_to(cr, 90, 37);
  cairo_move_to(cr, 30, 14);
  cairo_line_to(cr, 48, 37);
  cairo_line_to(cr, 66, 14);
  cairo_move_to(cr, 48, 37);
  cairo_line_to(cr, 48, 86);
  cairo_stroke(cr);
  cairo_move_to(cr, 30, 14);
  cairo_line_to(cr, 48, 37);
  cairo_line_to(cr, 6, 37);
  cairo_close_path(cr);
  SetColor(cr, kWhite, 0.55);
  cairo_fill(cr);
  return c.Png();
}

// A store cell's card, and the gold frame laid over the chosen one.
std::string StoreCell(bool chosenFrame) {
  Canvas c(172, 214);
  cairo_t* cr = c.cr();
  // Card and frame use the same rounded box, so the frame fits when laid over the card. The frame
  // returns before any fill, which keeps its middle transparent.
  RoundedRect(cr, 5, 5, 162, 204, 24);
  if (chosenFrame) {
    SetColor(cr, {1, 0.84, 0.35});
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return c.Png();
  }
  SetColor(cr, {0.27, 0.23, 0.5});
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return c.Png();
}

// Page pictures share a frame: a dark stage with four lanes and the tap line.
constexpr int kPageW = 520, kPageH = 400;
constexpr double kTapY = 290;

// Lane centres fall at 110, 210, 310 and 410, symmetric about the middle of the 520 wide page.
double LaneX(int lane) {
  return 110 + lane * 100;
}

void PageFrame(cairo_t* cr, bool lanesLit) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kPageH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.1, 0.28);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.16, 0.42);
  RoundedRect(cr, 0, 0, kPageW, kPageH, 28);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (int lane = 0; lane < 4; ++lane) {
    // Columns are 84 wide at a spacing of 100, which leaves a gap of 16 between lanes.
    cairo_rectangle(cr, LaneX(lane) - 42, 20, 84, kPageH - 40);
    SetColor(cr, LaneColor(lane), lanesLit ? 0.3 : 0.12);
    cairo_fill(cr);
  }
  // The line is 6 thick and centred on kTapY, so a note drawn at kTapY sits in its middle.
  cairo_rectangle(cr, 50, kTapY - 3, kPageW - 100, 6);
  SetColor(cr, kWhite, 0.85);
  cairo_fill(cr);
}

// The lane also indexes the angle table, so it must be 0 to 3. The alpha applies to box, border
// and arrow alike, which lets a page show a note as distant or inactive.
void Note(cairo_t* cr, int lane, double cy, double alpha = 1) {
  const double x = LaneX(lane);
  RoundedRect(cr, x - 36, cy - 30, 72, 60, 14);
  SetColor(cr, Mix(LaneColor(lane), kWhite, 0.15), alpha);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, alpha);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Lanes point left, down, up, right.
  static const double angle[] = {-kPi / 2, kPi, 0, kPi / 2};
  cairo_save(cr);
  cairo_translate(cr, x, cy);
  cairo_rotate(cr, angle[lane]);
  cairo_scale(cr, 44, 44);
  ArrowPath(cr);
  // Restoring before the fill drops the rotation and scale but keeps the arrow's path, already
  // placed in the box.
  cairo_restore(cr);
  SetColor(cr, kWhite, alpha);
  cairo_fill(cr);
}

// A fingertip pressing at (x, y), with rings when it taps.
void Finger(cairo_t* cr, double x, double y, bool rings) {
  if (rings) {
    for (double rr : {44.0, 62.0}) {
      cairo_arc(cr, x, y, rr, 0, 2 * kPi);
      SetColor(cr, {1, 0.9, 0.4}, rr < 50 ? 0.9 : 0.5);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
  }
  cairo_save(cr);
  // The fingertip begins 10 below the pressed point and 8 to the right, so the upper part of the
  // note stays visible.
  cairo_translate(cr, x + 8, y + 10);
  RoundedRect(cr, -18, 0, 36, 76, 18);
  cairo_restore(cr);
  SetColor(cr, {1, 0.82, 0.68});
  cairo_fill_preserve(cr);
  SetColor(cr, {0.55, 0.35, 0.25});
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void DownArrowHint(cairo_t* cr, double x, double y0, double y1) {
  SetColor(cr, kWhite, 0.7);
  cairo_set_line_width(cr, 5);
  const double dashes[] = {12, 10};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_move_to(cr, x, y0);
  cairo_line_to(cr, x, y1);
  cairo_stroke(cr);
  // Dashes are switched off again, otherwise the arrow head and every later stroke on the page
  // would be broken up too.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, x - 14, y1 - 14);
  cairo_line_to(cr, x, y1 + 2);
  cairo_line_to(cr, x + 14, y1 - 14);
  cairo_stroke(cr);
}

std::string PageLane() {
  Canvas c(kPageW, kPageH);
  cairo_t* cr = c.cr();
  PageFrame(cr, true);
  Note(cr, 0, 90);
  Note(cr, 1, 190);
  Note(cr, 2, 60);
  Note(cr, 3, 250);
  // An offset of 46 puts the hints just past the column edge at 42, in the gap or margin beside
  // the lane, clear of the notes.
  for (int lane = 0; lane < 4; ++lane) DownArrowHint(cr, LaneX(lane) + 46, 40, 120);
  return c.Png();
}

std::string PageTap() {
  Canvas c(kPageW, kPageH);
  cairo_t* cr = c.cr();
  PageFrame(cr, false);
  // The fainter note is still on its way down, while the opaque one has reached the tap line under
  // the finger.
  Note(cr, 1, 110, 0.6);
  Note(cr, 2, kTapY);
  Finger(cr, LaneX(2), kTapY, true);
  OutlinedText(cr, "Perfect!", 150, 250, 44, {1, 0.85, 0.2}, kInk);
  return c.Png();
}

std::string PageHold() {
  Canvas c(kPageW, kPageH);
  cairo_t* cr = c.cr();
  PageFrame(cr, false);
  const double x = LaneX(1);
  // The bar ends at the tap line and is drawn before the note, which hides its lower end.
  cairo_rectangle(cr, x - 18, 50, 36, kTapY - 50);
  SetColor(cr, LaneColor(1), 0.85);
  cairo_fill(cr);
  cairo_rectangle(cr, x - 7, 50, 14, kTapY - 50);
  SetColor(cr, kWhite, 0.6);
  cairo_fill(cr);
  // The cap spans y 34 to 64 and so covers the bar's square top at 50.
  RoundedRect(cr, x - 30, 34, 60, 30, 12);
  SetColor(cr, LaneColor(1));
  cairo_fill(cr);
  Note(cr, 1, kTapY);
  Finger(cr, x, kTapY, false);
  // Sparks along the bar while it is held to its end.
  for (double y : {120.0, 180.0, 240.0}) {
    cairo_arc(cr, x + 34, y, 6, 0, 2 * kPi);
    cairo_arc(cr, x - 34, y + 30, 5, 0, 2 * kPi);
  }
  SetColor(cr, {1, 0.9, 0.4});
  cairo_fill(cr);
  OutlinedText(cr, "Hold!", x + 230, 120, 44, {1, 0.9, 0.4}, kInk);
  return c.Png();
}

std::string PageHealth() {
  Canvas c(kPageW, kPageH);
  cairo_t* cr = c.cr();
  PageFrame(cr, false);
  // The bar: player's share on the right, opponent's on the left.
  const double bx = 60, by = 150, bw = kPageW - 120, bh = 44;
  RoundedRect(cr, bx, by, bw, bh, bh / 2);
  SetColor(cr, {0.9, 0.25, 0.3});
  cairo_fill(cr);
  // The full bar is painted red first and the right 60 percent is then covered in green, which
  // puts the split at x 220. The heart below uses the same 0.4 factor and must move with it.
  RoundedRect(cr, bx + bw * 0.4, by, bw * 0.6, bh, bh / 2);
  SetColor(cr, {0.35, 0.85, 0.35});
  cairo_fill(cr);
  RoundedRect(cr, bx, by, bw, bh, bh / 2);
  SetColor(cr, kInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // A heart at the split.
  const double hx = bx + bw * 0.4, hy = by + bh / 2;
  cairo_move_to(cr, hx, hy + 30);
  // The two curves mirror each other, running from the bottom tip to the notch and back.
  cairo_curve_to(cr, hx - 50, hy - 4, hx - 30, hy - 46, hx, hy - 20);
  cairo_curve_to(cr, hx + 30, hy - 46, hx + 50, hy - 4, hx, hy + 30);
  SetColor(cr, {1, 0.35, 0.45});
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Hits raise the bar, misses lower it.
  auto sign = [cr](double cx, double cy, bool plus, const Rgb& fill) {
    cairo_new_path(cr);
    RoundedRect(cr, cx - 34, cy - 10, 68, 20, 8);
    // A plus is the minus bar with an upright bar added to the same path, so one stroke and one
    // fill handle both signs.
    if (plus) RoundedRect(cr, cx - 10, cy - 34, 20, 68, 8);
    // Outline first, so the fill hides where the two bars cross.
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    // Both bars run in the same direction, so the winding rule fills the crossing; the even-odd
    // rule would leave a hole there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColor(cr, fill);
    cairo_fill(cr);
  };
  sign(400, 250, true, {0.45, 0.95, 0.5});
  sign(130, 250, false, {1, 0.45, 0.45});
  // The bright and the faded note stand above the plus and the minus, as a hit and a miss.
  Note(cr, 3, 80, 0.9);
  Note(cr, 0, 80, 0.35);
  return c.Png();
}

}  // namespace

bool DrawStoreSprites(const PngSink& sink) {
  bool ok = true;
  for (int i = 0; i < kBallPictures; ++i)
    ok = ok && sink("Sprites/UI/ball_" + std::to_string(i), Ball(i));
  return ok && sink("Sprites/UI/icon_diamond", Diamond()) &&
         sink("Sprites/UI/store_cell", StoreCell(false)) &&
         sink("Sprites/UI/store_cell_chosen", StoreCell(true));
}

// Returns a static array that the caller must not free. The count is taken from the array itself,
// so it follows added entries.
const char* const* TutorialPictureKinds(int* count) {
  *count = static_cast<int>(sizeof(kPageKinds) / sizeof(kPageKinds[0]));
  return kPageKinds;
}

bool DrawTutorialSprites(const PngSink& sink) {
  return sink("Sprites/UI/tutorial_lane", PageLane()) &&
         sink("Sprites/UI/tutorial_tap", PageTap()) &&
         sink("Sprites/UI/tutorial_hold", PageHold()) &&
         sink("Sprites/UI/tutorial_health", PageHealth());
}

}  // namespace vkc
