/*
 * Lays text out through a small cache, then tints and places a copy of the layout for drawing.
 * Layouts carry a marker colour in place of the label's own, so a colour change needs no new
 * layout, only a new tinted copy. Measure is the shared entry for sizing, drawing and ink; CaretX
 * lays its text out directly.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

namespace {
// Stands for "the label's own colour" in a layout, so tag colours can be told apart.
constexpr Color kBaseMarker{0.1234f, 0.5678f, 0.9012f, 1};
bool IsBase(Color c) {
  return std::fabs(c.r - kBaseMarker.r) < 1e-4f && std::fabs(c.g - kBaseMarker.g) < 1e-4f &&
         std::fabs(c.b - kBaseMarker.b) < 1e-4f;
}
// The anchors are declared row by row, three to a row: MiddleRight is 5, which gives column 2 and
// row 1.
int Column(TextAnchor a) {
  return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
  return static_cast<int>(a) / 3;
}
}  // namespace

TextStyle Text::Style(int pixelSize, float maxWidth) const {
  TextStyle s;
  s.pixelSize = pixelSize;
  s.color = kBaseMarker;  // colour and tint are applied when drawing
  s.align = Column(alignment) == 0   ? TextAlign::Left
            : Column(alignment) == 1 ? TextAlign::Center
                                     : TextAlign::Right;
  s.maxWidth = maxWidth;
  s.lineSpacing = lineSpacing;
  s.richText = supportRichText;
  return s;
}

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  ++textVersion_;
}

// Returns a cached layout when text and style all match, else lays out into the least recently
// used slot. The reference points into that slot, so a later call with other arguments may
// overwrite it.
const TextLayout& Text::Measure(int pixelSize, float maxWidth) {
  ++useClock_;
  CachedLayout* oldest = &cached_[0];
  for (CachedLayout& c : cached_) {
    if (c.textVersion == textVersion_ && c.pixelSize == pixelSize && c.maxWidth == maxWidth &&
        c.align == alignment && c.rich == supportRichText && c.lineSpacing == lineSpacing) {
      c.stamp = useClock_;
      return c.layout;
    }
    // Unused slots have stamp 0, so they are filled before a used one is replaced.
    if (c.stamp < oldest->stamp) oldest = &c;
  }
  oldest->layout = LayoutText(FontLibrary::Shared(), text_, Style(pixelSize, maxWidth));
  oldest->textVersion = textVersion_;
  oldest->pixelSize = pixelSize;
  oldest->maxWidth = maxWidth;
  oldest->align = alignment;
  oldest->rich = supportRichText;
  oldest->lineSpacing = lineSpacing;
  oldest->stamp = useClock_;
  // A slot laid out anew may sit where the tinted copy came from.
  if (tintedFrom_ == &oldest->layout) tintedFrom_ = nullptr;
  return oldest->layout;
}

Vec2 Text::preferredSize() {
  float width = Measure(fontSize, 0).width;
  float height = Measure(fontSize, 0).height;
  RectTransform* rt = rectTransform();
  // The width stays that of the unwrapped line even when the height comes from the wrapped layout.
  if (wrap && rt && rt->rect().width > 0 && width > rt->rect().width)
    height = Measure(fontSize, rt->rect().width).height;
  return {width, height};
}

void Text::DrawUI(const UiDrawContext& ctx) {
  if (text_.empty() || !ctx.renderer) return;
  Rect box = worldRect();
  if (ctx.clipped && Intersect(box, ctx.clip).width <= 0) return;
  float scale = transform()->lossyScale().x;
  if (scale <= 0) return;
  // Laid out at the drawn pixel size so glyphs stay sharp on scaled canvases.
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  // Makes up for rounding to whole pixels: size 15 at scale 1.5 is 22.5, laid out at 23 and drawn
  // at about 0.978.
  float drawScale = fontSize * scale / static_cast<float>(pixelSize);
  // The box is divided by the draw scale because the layout wraps in its own pixels, before
  // scaling. Zero asks for no wrapping.
  float maxWidth = wrap ? box.width / drawScale : 0;
  const TextLayout& measured = Measure(pixelSize, maxWidth);
  const Color c = drawColor();
  // The address alone cannot identify a layout, since slots are reused; Measure clears tintedFrom_
  // when it refills that slot, and text version and colour cover the rest.
  if (tintedFrom_ != &measured || tintedVersion_ != textVersion_ || !(tintedColor_ == c)) {
    tinted_ = measured;
    for (auto& g : tinted_.glyphs) {
      if (IsBase(g.color))
        g.color = c;
      else
        g.color.a *= c.a;
    }
    tintedFrom_ = &measured;
    tintedVersion_ = textVersion_;
    tintedColor_ = c;
  }
  const TextLayout& layout = tinted_;
  float w = layout.width * drawScale, h = layout.height * drawScale;
  // Column 0, 1 or 2 times half the spare width gives left, centre or right; rows do the same
  // downwards from the top.
  float x = box.x + (box.width - w) * 0.5f * static_cast<float>(Column(alignment));
  float yTop = box.yMax() - (box.height - h) * 0.5f * static_cast<float>(Row(alignment));
  // World y grows upwards and the renderer's downwards, so the top edge is flipped by the screen
  // height.
  Vec2 origin{x, static_cast<float>(ctx.screenHeight) - yTop};
  // A text laid across a mask's edge (a list row half scrolled out) is cut there.
  const Rect clip = ctx.ToPixels(ctx.clip);
  ctx.renderer->DrawText(layout, origin, drawScale, ctx.alpha, ctx.clipped ? &clip : nullptr);
}

Text::Ink Text::ink() {
  Ink out;
  Rect box = worldRect();
  float scale = transform()->lossyScale().x;
  if (text_.empty() || scale <= 0) return out;
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  float drawScale = fontSize * scale / static_cast<float>(pixelSize);
  const TextLayout& layout = Measure(pixelSize, wrap ? box.width / drawScale : 0);
  float w = layout.width * drawScale, h = layout.height * drawScale;
  // Uses the same placement as DrawUI, but the rectangle starts at the bottom edge, hence the
  // extra h taken off.
  out.rect = {box.x + (box.width - w) * 0.5f * static_cast<float>(Column(alignment)),
              box.yMax() - (box.height - h) * 0.5f * static_cast<float>(Row(alignment)) - h, w, h};
  Color base = drawColor();
  for (const auto& g : layout.glyphs) {
    Color c = IsBase(g.color) ? base : Color{g.color.r, g.color.g, g.color.b, g.color.a * base.a};
    bool seen = false;
    for (const Color& k : out.colors) seen |= k.r == c.r && k.g == c.g && k.b == c.b && k.a == c.a;
    if (!seen) out.colors.push_back(c);
  }
  return out;
}

float Text::CaretX(std::size_t offset) {
  // An offset past the end gives the caret position after the last character.
  offset = std::min(offset, text_.size());
  TextStyle style = Style(fontSize, 0);
  const float full = LayoutText(FontLibrary::Shared(), text_, style).width;
  const float before =
      offset == 0 ? 0 : LayoutText(FontLibrary::Shared(), text_.substr(0, offset), style).width;
  RectTransform* rt = rectTransform();
  const float boxWidth = rt ? rt->rect().width : full;
  // A centred text 100 wide in a box of 200, with 30 before the caret, gives 50 + 30 = 80.
  return (boxWidth - full) * 0.5f * static_cast<float>(Column(alignment)) + before;
}

}  // namespace engine::ui
