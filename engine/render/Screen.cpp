/*
 * Keeps one process-wide record of the drawing size and an optional safe area, which the static
 * accessors read and write without locking.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
struct ScreenState {
  int width = 540;
  int height = 960;
  bool customSafeArea = false;
  Rect safeArea;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}

void Screen::SetSize(int width, int height) {
  // A size with a zero or negative side is ignored, and the last good one stays.
  if (width <= 0 || height <= 0) return;
  State().width = width;
  State().height = height;
}

Rect Screen::safeArea() {
  const ScreenState& s = State();
  if (s.customSafeArea) return s.safeArea;
  return Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(Rect area) {
  // An area without positive width and height switches back to the full screen. A custom area is
  // returned as given, even after the size changes.
  State().customSafeArea = area.width > 0 && area.height > 0;
  State().safeArea = area;
}

}  // namespace engine
