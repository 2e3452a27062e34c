/*
 * Wraps a cairo image surface and its context, and supplies the colour, path and text helpers that
 * the pictures are built from. Drawing goes through the context, and Png then encodes the surface
 * into a string of bytes. RoundedRect and ArrowPath only build a path, so the caller sets the
 * colour and fills or strokes it, while OutlinedText and PaintFitted paint at once between a save
 * and a restore.
 */
#include "tools/content/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace vkc {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::string Canvas::Png() const {
  std::string out;
  cairo_surface_flush(surface_);
  cairo_surface_write_to_png_stream(
      surface_,
      [](void* closure, const unsigned char* data, unsigned int length) {
        // Cairo delivers the PNG in pieces, so every call appends to the string passed as the
        // closure.
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

void SetColor(cairo_t* cr, const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Darker(const Rgb& c, double amount) {
  return Mix(c, {0, 0, 0}, amount);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 60 by 30 box
  // asked for 20 gets 15.
  r = std::min({r, w / 2, h / 2});
  const double pi = 3.14159265358979323846;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void ArrowPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -0.42);
  cairo_line_to(cr, 0.4, 0.02);
  cairo_line_to(cr, 0.16, 0.02);
  cairo_line_to(cr, 0.16, 0.4);
  cairo_line_to(cr, -0.16, 0.4);
  cairo_line_to(cr, -0.16, 0.02);
  cairo_line_to(cr, -0.4, 0.02);
  cairo_close_path(cr);
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  const Rgb& fill, const Rgb& outline) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // The bearings are subtracted so that the visible ink is centred, not the text origin.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  SetColor(cr, outline);
  cairo_set_line_width(cr, size * 0.16);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke straddles the glyph edge and the fill then covers its inner half, so size 50 shows
  // 4 of the 8 units.
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintFitted(cairo_t* cr, cairo_surface_t* src, double x, double y, double w, double h) {
  const double sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
  const double s = std::min(w / sw, h / sh);
  cairo_save(cr);
  cairo_translate(cr, x + (w - sw * s) / 2, y + (h - sh * s) / 2);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace vkc
