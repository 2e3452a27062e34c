/*
 * Draws a character as full-figure sprite frames and as round head icons. For a sprite, PoseFor
 * turns a pose name and frame number into a Pose of angles, scales and face codes, and DrawFigure
 * paints the body from that Pose and the CharacterLook. The icons skip the body and call Head
 * directly with a mostly default Pose. Later shapes cover earlier ones, so the order of the
 * drawing calls decides what is in front. Names listed by CharacterPoses must keep a form that
 * PoseFor can read.
 */
#include "tools/content/ArtCharacters.h"

#include <algorithm>
#include <cmath>

#include "tools/content/ArtCanvas.h"

namespace vkc {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The defaults describe a figure standing at rest with a smile, so a pose sets only what differs.
// Arm angles are outward for both sides; DrawFigure flips the sign for the left arm.
struct Pose {
  double lean = 0;        // radians around the foot, positive leans right
  double squash = 1;      // vertical scale around the foot
  double lift = 0;        // pixels up
  double armLeft = 0.25;  // angle from hanging down, outwards (left arm swings to -x)
  double armRight = 0.25;
  int mouth = 0;  // 0 smile, 1 open, 2 wide, -1 frown
  int eyes = 0;   // 0 open, 1 happy closed, 2 sad
  double headTilt = 0;
  double shakeX = 0;
};

// Odd frames open the mouth wider and push the pose 0.04 further in its own direction, so two
// frames alternate as a small pulse. Lane 0, for example, leans -0.1 on frame 0 and -0.14 on frame
// 1.
Pose LanePose(int lane, int frame) {
  Pose p;
  p.mouth = frame % 2 ? 2 : 1;
  const double wobble = frame % 2 ? 0.04 : 0.0;
  switch (lane) {
    case 0:  // left
      p.lean = -0.1 - wobble;
      p.armLeft = 1.75 + wobble;
      p.headTilt = -0.1;
      break;
    case 1:  // down
      p.squash = 0.9 - wobble;
      p.armLeft = p.armRight = 0.6;
      p.headTilt = 0.05;
      break;
    case 2:  // up
      p.squash = 1.05 + wobble;
      p.lift = 8;
      p.armRight = 2.8;
      p.armLeft = 0.9;
      p.headTilt = -0.05;
      break;
    default:  // right
      p.lean = 0.1 + wobble;
      p.armRight = 1.75 + wobble;
      p.headTilt = 0.1;
      break;
  }
  return p;
}

// Angle 0 hangs straight down and a positive angle swings towards +x, because sine drives x and
// cosine drives y. An arm of length 62 at 1.75 ends about 61 to the side and 11 above its joint.
void Limb(cairo_t* cr, double x, double y, double angle, double length, double width,
          const Rgb& color, const Rgb& end, double endRadius) {
  const double ex = x + std::sin(angle) * length, ey = y + std::cos(angle) * length;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, color);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, ex, ey);
  cairo_stroke(cr);
  SetColor(cr, end);
  cairo_arc(cr, ex, ey, endRadius, 0, 2 * kPi);
  cairo_fill(cr);
}

void DrawHair(cairo_t* cr, const CharacterLook& c, double hx, double hy, double r) {
  SetColor(cr, c.hair);
  switch (c.hairStyle) {
    case Hair::Spiky:
      cairo_move_to(cr, hx - r * 1.05, hy - r * 0.1);
      // Angles from pi to 2 pi run over the top of the head, as y grows downwards. Steps of 30
      // degrees put the odd points at 1.45 r, which makes three spikes between four points on the
      // head's edge.
      for (int i = 0; i <= 6; ++i) {
        double a = kPi + i * kPi / 6;
        double rr = i % 2 ? r * 1.45 : r * 1.0;
        cairo_line_to(cr, hx + std::cos(a) * rr, hy + std::sin(a) * rr);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Hair::Long:
      RoundedRect(cr, hx - r * 1.1, hy - r * 1.05, r * 2.2, r * 2.6, r * 0.9);
      cairo_fill(cr);
      break;
    case Hair::Bun:
      // The fill closes the open half circle with a straight edge, which becomes the hairline.
      cairo_arc(cr, hx, hy - r * 0.2, r * 1.02, kPi, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, hx + r * 0.2, hy - r * 1.2, r * 0.42, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case Hair::Mohawk:
      // The base lies inside the head circle, so no gap shows between the head and the crest.
      cairo_move_to(cr, hx - r * 0.25, hy - r * 0.7);
      cairo_line_to(cr, hx - r * 0.1, hy - r * 1.8);
      cairo_line_to(cr, hx + r * 0.25, hy - r * 1.6);
      cairo_line_to(cr, hx + r * 0.3, hy - r * 0.7);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Hair::Cap:
      cairo_arc(cr, hx, hy - r * 0.25, r * 1.02, kPi, 2 * kPi);
      cairo_fill(cr);
      SetColor(cr, c.accent);
      RoundedRect(cr, hx - r * 0.2, hy - r * 0.38, r * 1.6, r * 0.22, r * 0.1);
      cairo_fill(cr);
      break;
    case Hair::Bald:
      break;
    case Hair::Twin:
      cairo_arc(cr, hx, hy - r * 0.15, r * 1.04, kPi, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, hx - r * 1.15, hy - r * 0.2, r * 0.4, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, hx + r * 1.15, hy - r * 0.2, r * 0.4, 0, 2 * kPi);
      cairo_fill(cr);
      break;
  }
}

void Face(cairo_t* cr, const CharacterLook& c, double hx, double hy, double r, const Pose& p,
          double facing) {
  // Eyes, glasses and mouth shift slightly towards the facing side, which hints at a turned head;
  // the beard stays centred.
  const double ex = hx + facing * r * 0.12;
  SetColor(cr, {0.1, 0.08, 0.1});
  for (int side : {-1, 1}) {
    double x = ex + side * r * 0.38, y = hy - r * 0.1;
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (p.eyes == 1) {
      cairo_arc(cr, x, y + r * 0.05, r * 0.14, kPi * 1.1, kPi * 1.9);
      cairo_stroke(cr);
    } else if (p.eyes == 2) {
      // Multiplying by side mirrors the slope, so both lines drop towards the outer end of the
      // eye.
      cairo_move_to(cr, x - r * 0.14, y - r * 0.08 * side);
      cairo_line_to(cr, x + r * 0.14, y + r * 0.08 * side);
      cairo_stroke(cr);
    } else {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 0.8, 1.1);
      cairo_arc(cr, 0, 0, r * 0.13, 0, 2 * kPi);
      // The path keeps its ellipse shape after the restore; only the scale is dropped, so it does
      // not reach later drawing.
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }
  if (c.glasses) {
    SetColor(cr, Darker(c.accent, 0.5));
    cairo_set_line_width(cr, r * 0.07);
    for (int side : {-1, 1}) {
      RoundedRect(cr, ex + side * r * 0.38 - r * 0.25, hy - r * 0.3, r * 0.5, r * 0.38, r * 0.1);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, ex - r * 0.13, hy - r * 0.14);
    cairo_line_to(cr, ex + r * 0.13, hy - r * 0.14);
    cairo_stroke(cr);
  }
  if (c.beard) {
    SetColor(cr, Mix(c.hair, {0.5, 0.5, 0.5}, 0.2));
    cairo_arc(cr, hx, hy + r * 0.35, r * 0.62, 0.1 * kPi, 0.9 * kPi);
    cairo_fill(cr);
  }
  // Mouth.
  const double mx = hx + facing * r * 0.1, my = hy + r * 0.42;
  SetColor(cr, {0.45, 0.08, 0.12});
  cairo_set_line_width(cr, r * 0.09);
  switch (p.mouth) {
    case 0:
      // With y downwards this span is the lower part of the circle, a smile. The default case uses
      // the upper part for a frown.
      cairo_arc(cr, mx, my - r * 0.12, r * 0.22, 0.2 * kPi, 0.8 * kPi);
      cairo_stroke(cr);
      break;
    case 1:
      cairo_save(cr);
      cairo_translate(cr, mx, my);
      cairo_scale(cr, 1.0, 0.7);
      cairo_arc(cr, 0, 0, r * 0.2, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    case 2:
      cairo_save(cr);
      cairo_translate(cr, mx, my);
      cairo_scale(cr, 0.9, 1.2);
      cairo_arc(cr, 0, 0, r * 0.24, 0, 2 * kPi);
      cairo_restore(cr);
      cairo_fill(cr);
      break;
    default:
      cairo_arc(cr, mx, my + r * 0.15, r * 0.22, 1.2 * kPi, 1.8 * kPi);
      cairo_stroke(cr);
      break;
  }
}

void Head(cairo_t* cr, const CharacterLook& c, double hx, double hy, double r, const Pose& p,
          double facing) {
  if (c.hairStyle == Hair::Long) DrawHair(cr, c, hx, hy, r);  // long hair sits behind the head
  SetColor(cr, c.skin);
  cairo_arc(cr, hx, hy, r, 0, 2 * kPi);
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(c.skin, 0.25));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (c.hairStyle != Hair::Long) {
    DrawHair(cr, c, hx, hy, r);
  } else {
    // The long hair painted earlier is covered by the head disc, so a separate fringe is laid over
    // the forehead.
    SetColor(cr, c.hair);
    cairo_arc(cr, hx, hy - r * 0.3, r * 1.0, kPi * 1.05, kPi * 1.95);
    cairo_fill(cr);
  }
  Face(cr, c, hx, hy, r, p, facing);
  // Headphones come last so that the band and ear pads lie over both hair and face.
  if (c.headphones) {
    SetColor(cr, Darker(c.accent, 0.2));
    cairo_set_line_width(cr, r * 0.16);
    cairo_arc(cr, hx, hy, r * 1.12, kPi * 1.05, kPi * 1.95);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
      RoundedRect(cr, hx + side * r * 1.05 - r * 0.2, hy - r * 0.25, r * 0.4, r * 0.6, r * 0.15);
      cairo_fill(cr);
    }
  }
}

void DrawFigure(cairo_t* cr, const CharacterLook& c, const Pose& p, double alpha) {
  // The foot point is the origin for the whole figure, 12 pixels above the bottom edge. Shaking
  // moves it sideways, and the shadow goes with it.
  const double footX = kCharacterWidth / 2.0 + p.shakeX, footY = kCharacterHeight - 12.0;
  const double facing = c.facesLeft ? -1 : 1;
  cairo_save(cr);
  // Everything is drawn opaque into a group and blended once at the end. Applying alpha to single
  // shapes would let overlapping parts show through each other.
  cairo_push_group(cr);
  // Shadow stays on the ground.
  SetColor(cr, {0, 0, 0}, 0.25);
  cairo_save(cr);
  cairo_translate(cr, footX, footY + 2);
  cairo_scale(cr, 1, 0.22);
  cairo_arc(cr, 0, 0, 62, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_fill(cr);

  // The origin moves to the foot before rotating and scaling, so lean and squash leave the foot in
  // place. Lift is applied here, after the shadow, so the shadow stays down while the body rises.
  cairo_translate(cr, footX, footY - p.lift);
  cairo_rotate(cr, p.lean);
  // Width changes by the inverse square root of the squash, so a lower figure gets wider: squash
  // 0.9 gives about 0.93 across and 0.79 upwards, before the character's own height factor.
  cairo_scale(cr, 0.88 / std::sqrt(p.squash), 0.88 * p.squash * c.height);
  // Coordinates from here: foot at (0, 0), up is negative y; a figure is about 290 px tall.
  const double hipY = -92, shoulderY = -175, headY = -222, headR = 44;
  // Legs.
  for (int side : {-1, 1}) {
    Limb(cr, side * 18, hipY, side * 0.06, 86, 24, c.trousers, Darker(c.trousers, 0.6), 14);
  }
  // Arms behind and in front of the torso.
  auto arm = [&](int side) {
    double angle = side < 0 ? -p.armLeft : p.armRight;
    Limb(cr, side * 42, shoulderY + 10, angle, 62, 18, Mix(c.shirt, c.skin, 0.15), c.skin, 11);
  };
  // The arm on the far side goes before the torso and the one on the facing side after it, so the
  // torso overlaps only the far one.
  arm(-static_cast<int>(facing));
  // Torso.
  SetColor(cr, c.shirt);
  RoundedRect(cr, -46, shoulderY, 92, hipY - shoulderY + 12, 22);
  cairo_fill_preserve(cr);
  SetColor(cr, Darker(c.shirt, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  SetColor(cr, c.accent);
  RoundedRect(cr, -46, shoulderY + 38, 92, 12, 4);
  cairo_fill(cr);
  arm(static_cast<int>(facing));
  // Microphone in the front hand, pointing at the mouth.
  {
    int side = static_cast<int>(facing);
    double angle = side < 0 ? -p.armLeft : p.armRight;
    // Repeats the shoulder, length and angle used by the arm lambda to find the hand. Change both
    // together, or the microphone leaves the hand.
    double hx = side * 42 + std::sin(angle) * 62, hy = shoulderY + 10 + std::cos(angle) * 62;
    double dx = facing * 8 - hx, dy = headY + 20 - hy;
    // The lower bound of 1 avoids a division by zero when the hand is at the mouth.
    double len = std::max(1.0, std::sqrt(dx * dx + dy * dy));
    dx /= len;
    dy /= len;
    SetColor(cr, {0.15, 0.15, 0.18});
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, hx - dx * 6, hy - dy * 6);
    cairo_line_to(cr, hx + dx * 22, hy + dy * 22);
    cairo_stroke(cr);
    SetColor(cr, c.accent);
    cairo_arc(cr, hx + dx * 27, hy + dy * 27, 9, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    SetColor(cr, {0.15, 0.15, 0.18});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Head.
  cairo_save(cr);
  // Moving to the head centre first makes the tilt turn the head about itself instead of the foot.
  cairo_translate(cr, 0, headY);
  cairo_rotate(cr, p.headTilt);
  Head(cr, c, 0, 0, headR, p, facing);
  cairo_restore(cr);
  // Popping the group also undoes the foot transform set inside it, so the result is painted at
  // its original place.
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// The lane digit is read at the index just after the prefix: "long_start3" has ten letters before
// the 3. Names that match no earlier test are treated as a miss and need their digit at index 4.
Pose PoseFor(const std::string& name, int frame) {
  auto lane = [&](size_t prefix) { return name[prefix] - '0'; };
  if (name == "idle") {
    Pose p;
    const double bob[4] = {1.0, 0.98, 0.965, 0.98};
    p.squash = bob[frame % 4];
    // Arms spread as the body sinks: at the lowest bob, 0.965, the angle grows from 0.25 to 0.355.
    p.armLeft = p.armRight = 0.25 + (1 - p.squash) * 3;
    return p;
  }
  if (name.rfind("sing", 0) == 0) return LanePose(lane(4), frame);
  if (name.rfind("long_start", 0) == 0) {
    Pose p = LanePose(lane(10), 1);
    p.eyes = 1;
    return p;
  }
  if (name.rfind("long_hold", 0) == 0) {
    // Both hold frames share the same singing pose, so only the sideways shake alternates, by 2.5
    // pixels each way.
    Pose p = LanePose(lane(9), 1);
    p.eyes = 1;
    p.shakeX = frame % 2 ? 2.5 : -2.5;
    return p;
  }
  if (name.rfind("long_end", 0) == 0) {
    Pose p = LanePose(lane(8), 0);
    p.mouth = 0;
    // Half the lean remains, which leads from the held note back towards the upright idle pose.
    p.lean *= 0.5;
    return p;
  }
  // miss<lane>: slumped, sad, towards the lane.
  Pose p = LanePose(lane(4), 0);
  p.mouth = -1;
  p.eyes = 2;
  // Replaces the lane's own squash, so what remains of the lane is a reduced lean, the head tilt
  // and, for lane 2, the lift.
  p.squash = 0.93;
  p.lean *= 0.6;
  p.armLeft = p.armRight = 0.15;
  p.shakeX = frame % 2 ? 4 : -4;
  return p;
}

}  // namespace

// Built once on first use and shared afterwards, so the returned reference stays valid. The list
// holds idle plus five groups of four lanes, 21 poses with 36 frames in total.
const std::vector<PoseFrames>& CharacterPoses() {
  static const std::vector<PoseFrames> poses = [] {
    std::vector<PoseFrames> v{{"idle", 4}};
    for (int l = 0; l < 4; ++l) v.push_back({"sing" + std::to_string(l), 2});
    for (int l = 0; l < 4; ++l) v.push_back({"long_start" + std::to_string(l), 1});
    for (int l = 0; l < 4; ++l) v.push_back({"long_hold" + std::to_string(l), 2});
    for (int l = 0; l < 4; ++l) v.push_back({"long_end" + std::to_string(l), 1});
    for (int l = 0; l < 4; ++l) v.push_back({"miss" + std::to_string(l), 2});
    return v;
  }();
  return poses;
}

std::string DrawCharacterFrame(const CharacterLook& look, const std::string& pose, int frame) {
  Canvas canvas(kCharacterWidth, kCharacterHeight);
  DrawFigure(canvas.cr(), look, PoseFor(pose, frame), 1.0);
  return canvas.Png();
}

namespace {
// A losing icon ignores the requested mouth and gets the frown and sad eyes.
std::string DrawIcon(const CharacterLook& look, bool losing, int mouth) {
  Canvas canvas(kIconSize, kIconSize);
  cairo_t* cr = canvas.cr();
  Pose p;
  p.mouth = mouth;
  if (losing) {
    p.mouth = -1;
    p.eyes = 2;
  }
  SetColor(cr, losing ? Rgb{0.35, 0.35, 0.4} : look.accent, 0.9);
  cairo_arc(cr, kIconSize / 2.0, kIconSize / 2.0, kIconSize * 0.47, 0, 2 * kPi);
  cairo_fill(cr);
  // The head sits a little below the centre to leave room for hair. Facing is fixed at 1, so icons
  // look right whatever the character's facesLeft says.
  Head(cr, look, kIconSize / 2.0, kIconSize * 0.56, kIconSize * 0.28, p, 1);
  if (losing) {
    // Grey wash over the defeated face.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    SetColor(cr, {0.3, 0.3, 0.45}, 0.35);
    // The atop operator colours only what is already painted, so the corners outside the disc stay
    // transparent.
    cairo_paint(cr);
  }
  return canvas.Png();
}
}  // namespace

std::string DrawCharacterIcon(const CharacterLook& look, bool losing) {
  return DrawIcon(look, losing, 0);
}

std::string DrawCharacterTalkIcon(const CharacterLook& look, int frame) {
  return DrawIcon(look, false, frame % 2 ? 2 : 1);
}

}  // namespace vkc
