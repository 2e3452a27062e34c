/*
 * Builds sprites from textures and works out their world-unit geometry from rect, pivot and
 * pixelsPerUnit. Create replaces an empty rect and a non-positive scale, which the divisions in
 * size() and minCorner() rely on.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  // Must run before the move below, which leaves the texture parameter null.
  if (rect.width <= 0 || rect.height <= 0)
    rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

std::shared_ptr<Sprite> Sprite::LoadContent(const std::string& path, Vec2 pivot,
                                            float pixelsPerUnit) {
  return Create(TextureCache::Load(path), {}, pivot, pixelsPerUnit);
}

Vec2 Sprite::size() const {
  return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Vec2 Sprite::minCorner() const {
  const Vec2 s = size();
  // A 2 by 1 sprite with a centred pivot gives (-1, -0.5).
  return {-pivot.x * s.x, -pivot.y * s.y};
}

std::optional<Rect> Sprite::OpaqueShare() const {
  if (!texture) return std::nullopt;
  const Texture& tex = *texture;
  Rect r = rect;
  if (r.width <= 0 || r.height <= 0)
    r = {0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())};
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  // The bounds start inside out, so x1 < x0 at the end means no pixel passed the alpha test. That
  // also catches a rect under one pixel wide or high before the divisions by w and h. With w = 10
  // and hits from column 2 to 6, the share starts at 0.2 and is (6 + 2 - 2) / 10 = 0.6 wide.
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2)
      if (tex.GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a > 0.2f) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < x0) return std::nullopt;
  // The pixel skipped after the last one read may be seen too.
  return Rect{static_cast<float>(x0) / w, static_cast<float>(y0) / h,
              std::min(1.0f, static_cast<float>(x1 + 2 - x0) / w),
              std::min(1.0f, static_cast<float>(y1 + 2 - y0) / h)};
}

}  // namespace engine
