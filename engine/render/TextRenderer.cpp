/*
 * Draws a text at its object's position, keeping the last layout so that unchanged text is not
 * laid out again each frame. Layout() refreshes that copy for size() and Draw(), while the const
 * bounds() only reads what is there.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixelSize == b.pixelSize && a.color == b.color && a.align == b.align &&
         a.maxWidth == b.maxWidth && a.lineSpacing == b.lineSpacing;
}
}  // namespace

const TextLayout& TextRenderer::Layout() {
  if (!laid_ || laidText_ != text || !SameStyle(laidStyle_, style)) {
    layout_ = LayoutText(FontLibrary::Shared(), text, style);
    laidText_ = text;
    laidStyle_ = style;
    laid_ = true;
  }
  // The reference points at the member, so a later call that lays out again changes what it shows.
  return layout_;
}

Vec2 TextRenderer::size() {
  const TextLayout& l = Layout();
  const Vec3 s = transform()->lossyScale();
  return {l.width / pixelsPerUnit * std::fabs(s.x), l.height / pixelsPerUnit * std::fabs(s.y)};
}

Rect TextRenderer::bounds() const {
  // Layout is cached by Draw; before the first draw the box is just the anchor point.
  const Vec3 p = transform()->position();
  const Vec3 s = transform()->lossyScale();
  const float w = laid_ ? layout_.width / pixelsPerUnit * std::fabs(s.x) : 0;
  const float h = laid_ ? layout_.height / pixelsPerUnit * std::fabs(s.y) : 0;
  return Rect(p.x - pivot.x * w, p.y - pivot.y * h, w, h);
}

void TextRenderer::Draw(const RenderView& view) {
  if (text.empty() || !view.renderer) return;
  const TextLayout& l = Layout();
  const Vec3 s = transform()->lossyScale();
  // Layout pixels to screen pixels: with 50 screen pixels per unit, 100 layout pixels per unit and
  // an object scale of 2, the factor is 1.
  const float scale = view.pixelsPerUnit / pixelsPerUnit * std::fabs(s.y);
  if (scale <= 0) return;
  const Vec2 at = view.ToPixels(transform()->position());
  // The pivot counts from the bottom but the origin is the top-left, hence 1 - pivot.y: a pivot at
  // the bottom lifts the text by its full height.
  const Vec2 origin{at.x - pivot.x * l.width * scale, at.y - (1 - pivot.y) * l.height * scale};
  view.renderer->DrawText(l, origin, scale);
}

}  // namespace engine
