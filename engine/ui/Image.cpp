#include "engine/ui/Image.h"

#include <algorithm>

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
  DrawTexturePart(ctx, *sprite->texture, SpritePixelRect(*sprite), AspectRect(), part, c);
}

}  // namespace engine::ui
