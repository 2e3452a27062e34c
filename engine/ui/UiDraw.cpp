/*
 * Cuts world rectangles to the clip and passes them to the renderer in pixels, dropping those left
 * empty. The textured variant also cuts the source, so a clipped picture is cropped and not
 * squeezed.
 */
#include "engine/ui/UiDraw.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

void DrawFilledRect(const UiDrawContext& ctx, Rect world, Color color) {
  if (ctx.clipped) world = Intersect(world, ctx.clip);
  if (world.width <= 0 || world.height <= 0 || !ctx.renderer) return;
  ctx.renderer->FillRect(ctx.ToPixels(world), color);
}

void DrawTexturePart(const UiDrawContext& ctx, const Texture& texture, Rect src, Rect box,
                     Rect part, Color tint) {
  if (ctx.clipped) part = Intersect(part, ctx.clip);
  if (part.width <= 0 || part.height <= 0 || box.width <= 0 || box.height <= 0 || !ctx.renderer)
    return;
  if (src.width <= 0 || src.height <= 0)
    src = {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  // Fractions of the box the part covers; source y runs from the top, world y from the bottom.
  float fx0 = (part.x - box.x) / box.width, fx1 = (part.xMax() - box.x) / box.width;
  // For a box from y 0 to 100 and a part from 50 to 100 the fractions are 0 and 0.5, the upper
  // half of the source.
  float fyTop0 = (box.yMax() - part.yMax()) / box.height;
  float fyTop1 = (box.yMax() - part.y) / box.height;
  Rect s{src.x + src.width * fx0, src.y + src.height * fyTop0, src.width * (fx1 - fx0),
         src.height * (fyTop1 - fyTop0)};
  // A very thin part still samples at least one texture pixel.
  if (s.width < 1) s.width = 1;
  if (s.height < 1) s.height = 1;
  ctx.renderer->DrawTexture(texture, s, ctx.ToPixels(part), 0, {}, false, false, tint);
}

Rect SpritePixelRect(const Sprite& sprite) {
  if (!sprite.texture) return {};
  Rect r = sprite.rect;
  if (r.width <= 0 || r.height <= 0)
    return {0, 0, static_cast<float>(sprite.texture->width()),
            static_cast<float>(sprite.texture->height())};
  // Flips from bottom-based to top-based: height 256, y 200 and height 40 give 256 - 240 = 16.
  return {r.x, static_cast<float>(sprite.texture->height()) - r.yMax(), r.width, r.height};
}

}  // namespace engine::ui
