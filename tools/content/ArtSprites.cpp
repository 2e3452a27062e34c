/*
 * Draws the notes, tap keys, interface pictures, stage scenery and song discs with cairo, and
 * encodes each as PNG bytes. Small helpers each paint one picture on a fresh canvas; the public
 * functions call them with fixed sizes and colours and pass the bytes to a caller's sink under a
 * resource path. A refused picture ends the run: the results are chained with &&, so after the
 * first false no later sink call is made and the function returns false. DrawDisc alone hands its
 * bytes straight back. Nothing is random, so the same look gives the same drawing.
 */
#include "tools/content/ArtSprites.h"

#include <cmath>
#include <tuple>

#include "tools/content/ArtCanvas.h"

namespace vkc {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kWhite{1, 1, 1};
const Rgb kInk{0.1, 0.08, 0.16};

// Turn applied to the arrow shape for a lane. Cairo's y axis points down, so a positive angle
// turns clockwise on screen: lane 2 keeps the shape as it is, lane 3 gets a quarter turn clockwise
// and lane 0 one anticlockwise. The lane indexes the table directly and must be 0 to 3; it is not
// wrapped as in LaneColor.
double LaneAngle(int lane) {
  const double a[4] = {-kPi / 2, kPi, 0, kPi / 2};
  return a[lane];
}

void Arrow(cairo_t* cr, double cx, double cy, double size, int lane, const Rgb& fill,
           const Rgb& outline, double outlineWidth) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, LaneAngle(lane));
  cairo_scale(cr, size, size);
  ArrowPath(cr);
  // Cairo keeps the path already transformed, so restoring here leaves the arrow in place but
  // brings the pen back to pixels. Stroking under the scale would multiply the outline too: width
  // 6 at size 110 would come out 660 wide.
  cairo_restore(cr);
  SetColor(cr, fill);
  // The path has to survive the fill, since the stroke below reuses it.
  cairo_fill_preserve(cr);
  SetColor(cr, outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

std::string NoteBox(int lane, bool opponent) {
  Canvas c(kNoteSize, kNoteSize);
  cairo_t* cr = c.cr();
  const Rgb col = LaneColor(lane);
  const Rgb box = opponent ? Mix(col, {0.25, 0.25, 0.3}, 0.65) : Mix(col, kWhite, 0.15);
  // The 8 pixel margin leaves room for the 7 pixel outline, half of which (3.5) falls outside the
  // path.
  RoundedRect(cr, 8, 8, kNoteSize - 16, kNoteSize - 16, 28);
  SetColor(cr, box);
  cairo_fill_preserve(cr);
  SetColor(cr, opponent ? col : kWhite);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  Arrow(cr, kNoteSize / 2.0, kNoteSize / 2.0, 110, lane, opponent ? Darker(col, 0.2) : kWhite,
        opponent ? kInk : Darker(col, 0.3), 6);
  return c.Png();
}

// Both strips run the full height with no caps or outline, so copies placed one above the other
// meet without a seam. The columns (10 to 50 and 22 to 38), the colours and the alphas match those
// of LongEnd; change them in both, or the tail will show a step where it joins the body.
std::string LongBody(int lane, bool opponent) {
  Canvas c(60, 160);
  cairo_t* cr = c.cr();
  const Rgb col = opponent ? Mix(LaneColor(lane), {0.3, 0.3, 0.35}, 0.6) : LaneColor(lane);
  cairo_rectangle(cr, 10, 0, 40, 160);
  SetColor(cr, col, 0.85);
  cairo_fill(cr);
  cairo_rectangle(cr, 22, 0, 16, 160);
  SetColor(cr, Mix(col, kWhite, 0.5), 0.8);
  cairo_fill(cr);
  return c.Png();
}

std::string LongEnd(int lane, bool opponent) {
  Canvas c(60, 80);
  cairo_t* cr = c.cr();
  const Rgb col = opponent ? Mix(LaneColor(lane), {0.3, 0.3, 0.35}, 0.6) : LaneColor(lane);
  cairo_move_to(cr, 10, 0);
  cairo_line_to(cr, 50, 0);
  cairo_line_to(cr, 50, 50);
  // With y pointing down, the sweep from 0 to pi passes below the centre: from (50, 50) through
  // (30, 70) to (10, 50). Closing the path then draws the left edge back up to the flat top.
  cairo_arc(cr, 30, 50, 20, 0, kPi);
  cairo_close_path(cr);
  SetColor(cr, col, 0.85);
  cairo_fill(cr);
  cairo_rectangle(cr, 22, 0, 16, 55);
  SetColor(cr, Mix(col, kWhite, 0.5), 0.8);
  cairo_fill(cr);
  return c.Png();
}

// Lane key on the tap line: grey outline at rest; press frames light up and shrink.
std::string TapKey(int lane, int pressFrame) {
  Canvas c(kNoteSize, kNoteSize);
  cairo_t* cr = c.cr();
  const Rgb col = LaneColor(lane);
  // Any negative frame means the key at rest. From here on pressFrame indexes the two tables
  // below, so it must be 0, 1 or 2.
  if (pressFrame < 0) {
    Arrow(cr, kNoteSize / 2.0, kNoteSize / 2.0, 120, lane, {0.55, 0.58, 0.68}, {0.2, 0.2, 0.3}, 6);
    return c.Png();
  }
  // The arrow dips and springs back while the light only fades: sizes 108, 100.8 and 114 against
  // 120 at rest, and disc alphas 0.315, 0.21 and 0.105.
  const double scale[3] = {0.9, 0.84, 0.95};
  const double glow[3] = {0.9, 0.6, 0.3};
  cairo_arc(cr, kNoteSize / 2.0, kNoteSize / 2.0, 72, 0, 2 * kPi);
  SetColor(cr, col, 0.35 * glow[pressFrame]);
  cairo_fill(cr);
  Arrow(cr, kNoteSize / 2.0, kNoteSize / 2.0, 120 * scale[pressFrame], lane,
        Mix(col, kWhite, 0.4 * glow[pressFrame]), kWhite, 6);
  return c.Png();
}

// The text size is not derived from w and h here, so callers choose the three together, such as 84
// for a 420 by 140 judgement.
std::string TextPicture(const std::string& text, int w, int h, double size, const Rgb& fill,
                        const Rgb& outline) {
  Canvas c(w, h);
  OutlinedText(c.cr(), text, w / 2.0, h / 2.0, size, fill, outline);
  return c.Png();
}

std::string Button(const Rgb& col) {
  Canvas c(320, 110);
  cairo_t* cr = c.cr();
  // The darker shape reaches down to y 106 and the face drawn over it stops at 96, so a 10 pixel
  // lip stays visible below and gives the button its depth. The face must be painted second.
  RoundedRect(cr, 4, 10, 312, 96, 30);
  SetColor(cr, Darker(col, 0.4));
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, 312, 92, 30);
  SetColor(cr, col);
  cairo_fill(cr);
  // A thin shine along the top edge: the accents above capitals (Ổ, Ố) rise into the upper
  // third of the face and need it clear.
  RoundedRect(cr, 24, 7, 272, 10, 5);
  SetColor(cr, kWhite, 0.25);
  cairo_fill(cr);
  return c.Png();
}

// The alpha applies to the fill alone; the white border keeps its own 0.9, so a see-through toast
// still has a clear edge. The 4 pixel inset holds the outer 3 pixels of the 6 pixel border.
std::string Panel(int w, int h, const Rgb& col, double alpha) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 4, 4, w - 8, h - 8, 36);
  SetColor(cr, col, alpha);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.9);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  return c.Png();
}

std::string Bar(int w, int h, const Rgb& col, bool frame) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 2, 2, w - 4, h - 4, h / 2.0);
  SetColor(cr, col);
  cairo_fill_preserve(cr);
  if (frame) {
    SetColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // Without a frame the path kept by the fill is still there, and this drops it; after a framed
  // bar the stroke has already emptied it.
  cairo_new_path(cr);
  return c.Png();
}

// Only builds the path, leaving fill and stroke to the caller. Ten corners 36 degrees apart start
// at the top and alternate between r and 0.45 r, so r = 58 puts the inner corners at 26.1.
// Clearing the path first makes the first line_to act as a move_to, so no stray line joins the
// star to an earlier shape.
void StarPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -kPi / 2 + i * kPi / 5;
    double rr = i % 2 ? r * 0.45 : r;
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
}

std::string Star(bool filled) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  // The centre sits 4 pixels below the middle because a five-pointed star reaches a full r upwards
  // but only about 0.81 r downwards. Here it spans y 10 to about 115.
  StarPath(cr, 64, 68, 58);
  SetColor(cr, filled ? Rgb{1, 0.82, 0.2} : Rgb{0.35, 0.35, 0.42});
  cairo_fill_preserve(cr);
  SetColor(cr, filled ? Rgb{0.75, 0.45, 0.05} : Rgb{0.2, 0.2, 0.25});
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  return c.Png();
}

// Simple white glyphs for the icon buttons.
std::string Icon(const std::string& kind) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  // Colour, pen width, caps and joins are set once for all glyphs below. A kind that matches no
  // branch draws nothing and still returns a picture, with no error.
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, 9);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (kind == "home") {
    cairo_move_to(cr, 18, 48);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 78, 48);
    cairo_stroke(cr);
    cairo_rectangle(cr, 28, 46, 40, 32);
    cairo_fill(cr);
  } else if (kind == "pause") {
    cairo_rectangle(cr, 26, 20, 14, 56);
    cairo_rectangle(cr, 56, 20, 14, 56);
    cairo_fill(cr);
  } else if (kind == "play" || kind == "next" || kind == "prev") {
    // "play" and "next" give the same triangle. "prev" is mirrored by x' = 96 - x, so the tip
    // moves from 78 to 18. As the path is stored transformed, the restore before the fill does not
    // undo the mirroring.
    cairo_save(cr);
    if (kind == "prev") {
      cairo_translate(cr, 96, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 30, 18);
    cairo_line_to(cr, 78, 48);
    cairo_line_to(cr, 30, 78);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_fill(cr);
  } else if (kind == "settings") {
    // Eight teeth, 45 degrees apart, run from the ring at radius 22 out to 38. They are stroked
    // before the ring is added, because cairo_arc would otherwise draw a line from the last tooth
    // to the start of the circle.
    for (int i = 0; i < 8; ++i) {
      double a = i * kPi / 4;
      cairo_move_to(cr, 48 + std::cos(a) * 22, 48 + std::sin(a) * 22);
      cairo_line_to(cr, 48 + std::cos(a) * 38, 48 + std::sin(a) * 38);
    }
    cairo_stroke(cr);
    cairo_arc(cr, 48, 48, 22, 0, 2 * kPi);
    cairo_stroke(cr);
  } else if (kind == "back" || kind == "close") {
    if (kind == "back") {
      cairo_move_to(cr, 58, 18);
      cairo_line_to(cr, 28, 48);
      cairo_line_to(cr, 58, 78);
    } else {
      cairo_move_to(cr, 22, 22);
      cairo_line_to(cr, 74, 74);
      // A new move_to starts a separate line, so the two diagonals cross without being joined at
      // their ends.
      cairo_move_to(cr, 74, 22);
      cairo_line_to(cr, 22, 74);
    }
    cairo_stroke(cr);
  } else if (kind == "lock") {
    // From pi to 2 pi the arc goes over the top, giving a shackle whose ends at y 40 meet the top
    // edge of the body.
    cairo_arc(cr, 48, 40, 18, kPi, 2 * kPi);
    cairo_stroke(cr);
    RoundedRect(cr, 22, 40, 52, 40, 8);
    cairo_fill(cr);
  } else if (kind == "heart") {
    // The two curves mirror each other about x = 48: their control points pair up as 4 with 92 and
    // 20 with 76, each pair adding up to 96. Move both of a pair or the heart turns lopsided.
    cairo_move_to(cr, 48, 80);
    cairo_curve_to(cr, 4, 50, 20, 8, 48, 30);
    cairo_curve_to(cr, 76, 8, 92, 50, 48, 80);
    cairo_fill(cr);
  } else if (kind == "ads") {
    RoundedRect(cr, 12, 24, 72, 48, 10);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 34);
    cairo_line_to(cr, 62, 48);
    cairo_line_to(cr, 40, 62);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else if (kind == "music") {
    cairo_move_to(cr, 40, 70);
    cairo_line_to(cr, 40, 20);
    cairo_line_to(cr, 72, 14);
    cairo_line_to(cr, 72, 62);
    cairo_stroke(cr);
    // Both note heads go into one path. Cairo links them with a line, but closing the shape runs
    // back along that same line, so it encloses no area and does not show in the fill.
    cairo_arc(cr, 32, 72, 10, 0, 2 * kPi);
    cairo_arc(cr, 64, 64, 10, 0, 2 * kPi);
    cairo_fill(cr);
  } else if (kind == "sound") {
    cairo_move_to(cr, 16, 38);
    cairo_line_to(cr, 32, 38);
    cairo_line_to(cr, 52, 20);
    cairo_line_to(cr, 52, 76);
    cairo_line_to(cr, 32, 58);
    cairo_line_to(cr, 16, 58);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The wave opens to the right, about 40 degrees either side of the horizontal. The fill above
    // has emptied the path, so no line links it to the cone.
    cairo_arc(cr, 52, 48, 28, -0.7, 0.7);
    cairo_stroke(cr);
  } else if (kind == "star") {
    StarPath(cr, 48, 50, 40);
    cairo_fill(cr);
  }
  return c.Png();
}

std::string Gradient(int w, int h, const Rgb& top, const Rgb& bottom) {
  Canvas c(w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(c.cr(), g);
  cairo_paint(c.cr());
  // Setting the source took a reference of its own, so this gives up only the one from creation.
  // Leaving it out would leak a pattern with each picture.
  cairo_pattern_destroy(g);
  return c.Png();
}

// Paints one prop, chosen by the start of its name, in coordinates meant for a 200 by 200 canvas.
// Names such as "speaker_1" and "speaker_2" therefore share one drawing, and any ending can be
// used to tell them apart. A name with no matching start leaves the canvas as it was.
void DrawProp(cairo_t* cr, const std::string& name, const Rgb& tone) {
  // A search backwards from position 0 can only match at the very start, which makes this a
  // starts-with test.
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  const Rgb dark = Darker(tone, 0.6);
  if (starts("speaker") || starts("amp")) {
    RoundedRect(cr, 30, 20, 140, 170, 14);
    SetColor(cr, starts("amp") ? Rgb{0.2, 0.15, 0.12} : Rgb{0.15, 0.15, 0.2});
    cairo_fill(cr);
    for (double cy : {70.0, 145.0}) {
      // The upper cone spans y 42 to 98 and the lower, larger one 107 to 183, so they stay apart
      // and inside the cabinet, which runs from 20 to 190.
      cairo_arc(cr, 100, cy, cy < 100 ? 28 : 38, 0, 2 * kPi);
      SetColor(cr, {0.05, 0.05, 0.08});
      cairo_fill_preserve(cr);
      SetColor(cr, tone);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    }
  } else if (starts("clock")) {
    cairo_arc(cr, 100, 100, 80, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    SetColor(cr, dark);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The hands reuse the rim's colour and 10 pixel pen. The longer one points up and the shorter
    // right, so the clock reads three.
    cairo_move_to(cr, 100, 100);
    cairo_line_to(cr, 100, 45);
    cairo_move_to(cr, 100, 100);
    cairo_line_to(cr, 140, 100);
    cairo_stroke(cr);
  } else if (starts("moon")) {
    cairo_arc(cr, 100, 100, 70, 0, 2 * kPi);
    SetColor(cr, {1, 0.95, 0.75});
    cairo_fill(cr);
    cairo_arc(cr, 80, 85, 14, 0, 2 * kPi);
    cairo_arc(cr, 125, 125, 10, 0, 2 * kPi);
    SetColor(cr, {0.9, 0.85, 0.65});
    cairo_fill(cr);
  } else if (starts("light") || starts("lamp") || starts("lantern")) {
    // The glow reaches zero alpha at radius 95, inside the 100 pixels to the nearest edge. A
    // larger radius would be cut off there and show the square of the picture.
    cairo_pattern_t* g = cairo_pattern_create_radial(100, 100, 5, 100, 100, 95);
    cairo_pattern_add_color_stop_rgba(g, 0, tone.r, tone.g, tone.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, tone.r, tone.g, tone.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    if (starts("lantern")) {
      RoundedRect(cr, 70, 60, 60, 80, 25);
      SetColor(cr, {0.95, 0.3, 0.2});
      cairo_fill(cr);
    } else {
      cairo_arc(cr, 100, 100, 24, 0, 2 * kPi);
      SetColor(cr, kWhite);
      cairo_fill(cr);
    }
  } else if (starts("sign")) {
    RoundedRect(cr, 10, 60, 180, 80, 12);
    SetColor(cr, {0.1, 0.35, 0.6});
    cairo_fill(cr);
    OutlinedText(cr, "GA", 100, 100, 48, kWhite, {0.05, 0.15, 0.3});
  } else if (starts("balloon")) {
    cairo_save(cr);
    cairo_translate(cr, 100, 80);
    // The scale turns the circle into an ellipse 51 by 60 in half-width and half-height, with its
    // bottom at y 140, where the string starts. Undoing it before the stroke keeps the string's
    // pen even.
    cairo_scale(cr, 0.85, 1.0);
    cairo_arc(cr, 0, 0, 60, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, tone);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, dark);
    cairo_move_to(cr, 100, 140);
    cairo_curve_to(cr, 90, 160, 110, 175, 100, 198);
    cairo_stroke(cr);
  } else if (starts("flag")) {
    // Five pennants of 38 pixels fill x 10 to 200, right up to the edge of the canvas, so a sixth
    // would not fit. The fifth takes the colour of lane 0 again.
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, 10 + i * 38, 60);
      cairo_line_to(cr, 48 + i * 38, 60);
      cairo_line_to(cr, 29 + i * 38, 110);
      cairo_close_path(cr);
      SetColor(cr, LaneColor(i % 4));
      cairo_fill(cr);
    }
  } else if (starts("cloud")) {
    SetColor(cr, {0.55, 0.58, 0.65}, 0.9);
    // Each puff is filled on its own at alpha 0.9, so the overlaps come out slightly denser than
    // the rest.
    for (auto [x, y, r] :
         {std::tuple{70.0, 110.0, 40.0}, {110.0, 90.0, 50.0}, {145.0, 115.0, 35.0}}) {
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      cairo_fill(cr);
    }
    SetColor(cr, {1, 0.95, 0.4});
    cairo_move_to(cr, 110, 130);
    cairo_line_to(cr, 95, 165);
    cairo_line_to(cr, 112, 162);
    cairo_line_to(cr, 100, 198);
    cairo_line_to(cr, 128, 152);
    cairo_line_to(cr, 112, 155);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Paints back to front: sky, buildings, windows, ground, floor strip. The horizon lies at 0.62 of
// the height (446.4), and the sky gradient runs on to 0.7, so its lowest part is hidden by the
// ground.
std::string StageBackground(const SceneryLook& look) {
  const int w = 1280, h = 720;
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h * 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0, look.skyTop.r, look.skyTop.g, look.skyTop.b);
  cairo_pattern_add_color_stop_rgb(g, 1, look.skyBottom.r, look.skyBottom.g, look.skyBottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Far silhouettes: a fixed skyline per stage from its name.
  uint32_t seed = 2166136261u;
  // Renaming a stage gives it another skyline. The cast keeps bytes above 127 from being
  // sign-extended, which would make the result depend on the platform's char type.
  for (char ch : look.name) seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
  const Rgb building = Mix(look.skyBottom, look.ground, 0.6);
  const Rgb window = Mix(look.skyTop, {1, 0.9, 0.55}, 0.75);
  for (int x = 0; x < w; x += 80) {
    // The unsigned product wraps by design. Values are taken from the top bits, as the low bits of
    // such a generator repeat after few steps. A top byte of 200 gives 200 % 160 = 40, so a block
    // 100 high; the range is 60 to 219.
    seed = seed * 1664525u + 1013904223u;
    const double bh = 60 + (seed >> 24) % 160;
    const double top = h * 0.62 - bh;
    cairo_rectangle(cr, x, top, 76, bh);
    SetColor(cr, building, 0.85);
    cairo_fill(cr);
    // A few lit windows on each block.
    for (double wy = top + 12; wy < h * 0.62 - 16; wy += 22) {
      // Four columns, at 10, 28, 46 and 64 from the block's left edge; the last ends at 73, inside
      // the 76 pixel wall.
      for (double wx = x + 10; wx < x + 66; wx += 18) {
        seed = seed * 1664525u + 1013904223u;
        // Of the sixteen values of the top four bits, 0 to 4 leave the wall blank, 5 to 12 give a
        // dim window and 13 to 15 a bright one. The windows draw on the same seed as the block
        // heights, so one more or one fewer step here changes all blocks to the right.
        if ((seed >> 28) < 5) continue;
        cairo_rectangle(cr, wx, wy, 9, 12);
        SetColor(cr, window, (seed >> 28) > 12 ? 0.8 : 0.25);
        cairo_fill(cr);
      }
    }
  }
  // Ground and stage floor.
  cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
  SetColor(cr, look.ground);
  cairo_fill(cr);
  // A plain floor strip: the tap keys stand on it, and upright marks there would read as lane
  // separators poking out of their panel.
  RoundedRect(cr, 80, h * 0.7, w - 160, 90, 20);
  SetColor(cr, Mix(look.ground, {1, 1, 1}, 0.25));
  cairo_fill(cr);
  return c.Png();
}

}  // namespace

// Any lane number is accepted. Since % keeps the sign in C++, 4 is added before the second one: -1
// becomes 3, and 5 becomes 1.
Rgb LaneColor(int lane) {
  static const Rgb colors[4] = {
      {0.76, 0.3, 0.92}, {0.1, 0.78, 0.95}, {0.3, 0.85, 0.32}, {0.96, 0.28, 0.36}};
  return colors[((lane % 4) + 4) % 4];
}

// Sends the note pictures lane by lane, then the lane columns, the spark and the tap line panel.
// The "_op_" names carry the opponent's duller variants. Because the drawing call is an argument
// of the sink call, a failure skips the drawing as well.
bool DrawNoteSprites(const PngSink& sink) {
  bool ok = true;
  for (int lane = 0; lane < 4; ++lane) {
    const std::string l = std::to_string(lane);
    ok = ok && sink("Sprites/Notes/note_" + l, NoteBox(lane, false));
    ok = ok && sink("Sprites/Notes/note_op_" + l, NoteBox(lane, true));
    ok = ok && sink("Sprites/Notes/long_body_" + l, LongBody(lane, false));
    ok = ok && sink("Sprites/Notes/long_body_op_" + l, LongBody(lane, true));
    ok = ok && sink("Sprites/Notes/long_end_" + l, LongEnd(lane, false));
    ok = ok && sink("Sprites/Notes/long_end_op_" + l, LongEnd(lane, true));
    ok = ok && sink("Sprites/Notes/tap_key_" + l, TapKey(lane, -1));
    // Three frames, as many as the tables in TapKey hold; a fourth needs new entries there first.
    for (int f = 0; f < 3; ++f)
      ok =
          ok && sink("Sprites/Notes/tap_key_" + l + "_press_" + std::to_string(f), TapKey(lane, f));
  }
  for (int lane = 0; lane < 4; ++lane) {
    // The lane's column, lit from the tap line upwards; the session flashes it on a press.
    Canvas c(140, 640);
    // The gradient runs from y 640 up to 0, so stop 0 is the bottom edge: alpha 0.55 there, fading
    // to nothing at the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 640, 0, 0);
    const Rgb col = LaneColor(lane);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0.0);
    RoundedRect(c.cr(), 10, 0, 120, 640, 20);
    cairo_set_source(c.cr(), g);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
    ok = ok && sink("Sprites/Notes/lane_" + std::to_string(lane), c.Png());
  }
  {
    // Particle of the perfect-hit burst.
    Canvas c(48, 48);
    // The last stop, at radius 23, is fully transparent, so the spark fades out just inside its 48
    // pixel square.
    cairo_pattern_t* g = cairo_pattern_create_radial(24, 24, 1, 24, 24, 23);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
    ok = ok && sink("Sprites/Notes/spark", c.Png());
  }
  {
    Canvas c(720, 180);
    RoundedRect(c.cr(), 4, 4, 712, 172, 40);
    SetColor(c.cr(), {0.05, 0.05, 0.1}, 0.45);
    cairo_fill(c.cr());
    ok = ok && sink("Sprites/Notes/tap_line", c.Png());
  }
  return ok;
}

bool DrawUiSprites(const PngSink& sink) {
  bool ok = true;
  const Rgb gold{1, 0.85, 0.25}, ink{0.12, 0.08, 0.2};
  ok = ok && sink("Sprites/UI/health_bar_bg", Bar(600, 36, {0.1, 0.1, 0.14}, true));
  // The fills are 8 pixels smaller than the background each way, so one centred on it leaves 4
  // pixels showing all round.
  ok = ok && sink("Sprites/UI/health_bar_fill", Bar(592, 28, kWhite, false));
  ok = ok && sink("Sprites/UI/health_bar_player", Bar(592, 28, {0.35, 0.85, 0.35}, false));
  ok = ok && sink("Sprites/UI/health_bar_opponent", Bar(592, 28, {0.9, 0.25, 0.3}, false));
  ok = ok && sink("Sprites/UI/button", Button({0.25, 0.5, 0.95}));
  ok = ok && sink("Sprites/UI/button_green", Button({0.25, 0.75, 0.35}));
  ok = ok && sink("Sprites/UI/button_red", Button({0.9, 0.3, 0.3}));
  ok = ok && sink("Sprites/UI/button_grey", Button({0.5, 0.5, 0.55}));
  ok = ok && sink("Sprites/UI/panel", Panel(600, 800, {0.16, 0.12, 0.3}, 1.0));
  ok = ok && sink("Sprites/UI/dialogue_panel", Panel(1100, 260, {0.08, 0.06, 0.15}, 0.9));
  ok = ok && sink("Sprites/UI/toast", Panel(700, 120, {0, 0, 0}, 0.75));
  // These strings are both the file name's ending and the kind that Icon compares, so a new entry
  // needs a branch there too; without one an empty icon is sent and still counts as success.
  for (const char* icon : {"home", "pause", "play", "next", "prev", "settings", "back", "close",
                           "lock", "heart", "ads", "music", "sound", "star"})
    ok = ok && sink(std::string("Sprites/UI/icon_") + icon, Icon(icon));
  ok = ok && sink("Sprites/UI/star", Star(true));
  ok = ok && sink("Sprites/UI/star_empty", Star(false));
  // Count-down entries 0..3 show "Go!", 1, 2, 3.
  ok = ok && sink("Sprites/UI/countdown_go", TextPicture("Go!", 400, 220, 150, gold, ink));
  for (int n = 1; n <= 3; ++n)
    ok = ok && sink("Sprites/UI/countdown_" + std::to_string(n),
                    TextPicture(std::to_string(n), 400, 220, 170, kWhite, ink));
  ok = ok && sink("Sprites/UI/judge_perfect", TextPicture("Perfect!", 420, 140, 84, gold, ink));
  ok =
      ok && sink("Sprites/UI/judge_good", TextPicture("Good", 420, 140, 84, {0.45, 0.9, 0.5}, ink));
  ok = ok && sink("Sprites/UI/judge_cool", TextPicture("Cool", 420, 140, 84, {0.4, 0.8, 1}, ink));
  ok = ok && sink("Sprites/UI/judge_bad", TextPicture("Bad", 420, 140, 84, {1, 0.45, 0.45}, ink));
  ok = ok && sink("Sprites/UI/logo", TextPicture("VellumKeys", 900, 260, 140, gold, ink));
  ok = ok && sink("Sprites/UI/background_home",
                  Gradient(1280, 720, {0.3, 0.15, 0.55}, {0.95, 0.45, 0.55}));
  ok = ok &&
       sink("Sprites/UI/background_menu", Gradient(1280, 720, {0.1, 0.15, 0.4}, {0.2, 0.55, 0.75}));
  ok = ok && sink("Sprites/UI/curtain", Gradient(1280, 720, {0.5, 0.05, 0.1}, {0.3, 0.02, 0.06}));
  return ok;
}

// Sends the background and then one picture per prop, all in a folder named after the stage. A
// prop's name both picks its drawing and forms its path, so names must differ within a stage and
// must not be "background".
bool DrawStageSprites(const SceneryLook& look, const PngSink& sink) {
  const std::string base = "Sprites/Stages/" + look.name + "/";
  bool ok = sink(base + "background", StageBackground(look));
  for (const auto& p : look.props) {
    Canvas c(200, 200);
    // The tone is taken from the stage's own lower sky colour, so props with the same name start
    // differ from stage to stage.
    DrawProp(c.cr(), p.name, Mix(look.skyBottom, {1, 0.9, 0.5}, 0.5));
    ok = ok && sink(base + p.name, c.Png());
  }
  return ok;
}

// Paints from the outside in, each layer covering the middle of the last: disc, grooves, label,
// band and dot, inner circle, centre. Reordering these steps would hide the smaller ones.
std::string DrawDisc(const Rgb& color, const Rgb& label) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  cairo_arc(cr, 128, 128, 124, 0, 2 * kPi);
  SetColor(cr, {0.08, 0.08, 0.1});
  cairo_fill(cr);
  SetColor(cr, Mix(color, {0.1, 0.1, 0.1}, 0.5), 0.6);
  cairo_set_line_width(cr, 2);
  // Six grooves, at radii 60 to 110, clear of both the label's edge at 50 and the rim at 124.
  for (int r = 60; r < 120; r += 10) {
    cairo_arc(cr, 128, 128, r, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 128, 128, 50, 0, 2 * kPi);
  SetColor(cr, color);
  cairo_fill(cr);
  // A printed band and dot on one side of the label, so the disc is seen to turn.
  SetColor(cr, Mix(color, {1, 1, 1}, 0.6));
  cairo_set_line_width(cr, 8);
  // The band covers 63 degrees either side of the right-hand direction, and the dot sits opposite
  // on the left. At radius 36 with an 8 pixel pen it spans 32 to 40, between the inner circle (20)
  // and the label's edge (50).
  cairo_arc(cr, 128, 128, 36, -0.35 * kPi, 0.35 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, 128 - 36, 128, 6, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 128, 128, 20, 0, 2 * kPi);
  SetColor(cr, label);
  cairo_fill(cr);
  // The centre is painted in the disc's dark colour, not cut out, so it stays opaque.
  cairo_arc(cr, 128, 128, 6, 0, 2 * kPi);
  SetColor(cr, {0.08, 0.08, 0.1});
  cairo_fill(cr);
  return c.Png();
}

}  // namespace vkc
