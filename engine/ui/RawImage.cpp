/*
 * Draws the chosen part of a texture into the element's box, or a filled box without a texture.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiDraw.h"

namespace engine::ui {

Vec2 RawImage::preferredSize() {
  if (!texture) return {0, 0};
  return {texture->width() * uvRect.width, texture->height() * uvRect.height};
}

void RawImage::DrawUI(const UiDrawContext& ctx) {
  Rect box = worldRect();
  Color c = drawColor();
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  if (!texture) {
    DrawFilledRect(ctx, box, c);
    return;
  }
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Source rows count from the top: uvRect y 0, height 0.25 on 100 pixels starts at 75.
  Rect src{uvRect.x * w, (1 - uvRect.yMax()) * h, uvRect.width * w, uvRect.height * h};
  DrawTexturePart(ctx, *texture, src, box, box, c);
}

}  // namespace engine::ui
