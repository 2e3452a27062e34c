#pragma once
// Size of the drawing surface in pixels, kept up to date by the renderer.
#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // The area not covered by notches or system bars; the whole screen on desktop.
  static Rect safeArea();
  static void SetSafeArea(Rect area);
};

}  // namespace engine
