/*
 * Draws a sprite or a plain rectangle in its element, fitted to the sprite's aspect and cut to the
 * fill amount. DrawUI works out the visible part, drops out early when nothing would show, and
 * then picks the plain, turned or upright path. Filled images skip the turned path and are drawn
 * upright.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {

void Image::SetFillAmount(float v) {
  fillAmount_ = mathf::Clamp01(v);
}

Vec2 Image::preferredSize() {
  if (!sprite) return {0, 0};
  return {sprite->rect.width, sprite->rect.height};
}

Rect Image::AspectRect() const {
  Rect r = worldRect();
  if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
      r.height > 0) {
    float aspect = sprite->rect.width / sprite->rect.height;
    // The longer side shrinks and the picture is centred. A 200x100 sprite in a 300x100 element
    // becomes 200 wide and moves right by 50; in a 100x100 element it becomes 50 high and moves up
    // by 25.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  return r;
}

Rect Image::drawnWorldRect() const {
  Rect r = AspectRect();
  if (type != Type::Filled) return r;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    // Filling from the far side moves the start: a quarter of width 200 is 50, so x moves by 150.
    if (fillOrigin == 1) r.x += r.width - w;
    r.width = w;
  } else {
    float h = r.height * fillAmount_;
    if (fillOrigin == 1) r.y += r.height - h;
    r.height = h;
  }
  return r;
}

void Image::DrawUI(const UiDrawContext& ctx) {
  Rect part = drawnWorldRect();
  if (part.width <= 0 || part.height <= 0) return;
  Color c = drawColor();
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  if (!sprite || !sprite->texture) {
    DrawFilledRect(ctx, part, c);
    return;
  }
  if (drawOnceDecoded && sprite->texture->decoding()) {
    // The decode has to be requested here, since this frame returns without drawing the texture.
    sprite->texture->RequestDecode();
    return;
  }
  if (type != Type::Filled && DrawTurned(ctx, c)) return;
  DrawTexturePart(ctx, *sprite->texture, SpritePixelRect(*sprite), AspectRect(), part, c);
}

// The caller must have checked the sprite and its texture. True means the picture has been drawn,
// so DrawUI must not draw it again.
bool Image::DrawTurned(const UiDrawContext& ctx, Color tint) const {
  // Full turns reduce to 0 and take the upright path.
  const float angle = std::fmod(transform()->eulerAngles().z, 360.0f);
  if (angle == 0 || !ctx.renderer) return false;
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!rt) return false;
  Vec3 k[4];
  rt->GetWorldCorners(k);
  // Edge lengths do not change with the angle, while the bounding box does: a 100x100 element
  // turned by 45 degrees has a box about 141 wide.
  float w = std::hypot(k[3].x - k[0].x, k[3].y - k[0].y);
  float h = std::hypot(k[1].x - k[0].x, k[1].y - k[0].y);
  if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && h > 0) {
    const float aspect = sprite->rect.width / sprite->rect.height;
    if (w / h > aspect)
      w = h * aspect;
    else
      h = w / aspect;
  }
  // The midpoint of opposite corners is the centre wherever the pivot lies.
  const float cx = (k[0].x + k[2].x) / 2, cy = (k[0].y + k[2].y) / 2;
  const Rect unturned{cx - w / 2, cy - h / 2, w, h};
  // A turned picture is drawn whole; where a clip would cut it, it is drawn unturned.
  if (ctx.clipped) {
    const Rect bounds = worldRect();
    const Rect kept = Intersect(bounds, ctx.clip);
    if (kept.width < bounds.width || kept.height < bounds.height) {
      DrawTexturePart(ctx, *sprite->texture, SpritePixelRect(*sprite), unturned, unturned, tint);
      return true;
    }
  }
  const Rect box = ctx.ToPixels(unturned);
  // World angles turn anticlockwise, the screen's clockwise.
  ctx.renderer->DrawTexture(*sprite->texture, SpritePixelRect(*sprite), box, -angle,
                            {box.width / 2, box.height / 2}, false, false, tint);
  return true;
}

}  // namespace engine::ui
