#include "engine/render/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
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
  return {-pivot.x * s.x, -pivot.y * s.y};
}

}  // namespace engine
