#pragma once
// A cairo drawing surface and the few shapes the art steps share.
#include <cairo/cairo.h>

#include <string>

#include "tools/content/Scenery.h"

namespace vkc {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // PNG bytes of the surface.
  std::string Png() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void SetColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Darker(const Rgb& c, double amount = 0.35);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// An arrow pointing up inside a unit box centred at the origin.
void ArrowPath(cairo_t* cr);
// Bold centred text with the system font (Noto Sans), outlined.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  const Rgb& fill, const Rgb& outline);
// Draws the surface of `src` into `cr` scaled to fit the box.
void PaintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h);

}  // namespace vkc
