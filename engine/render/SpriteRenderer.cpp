/*
 * Places sprites on screen: a world matrix and the sprite's own box give world bounds for culling,
 * and then a position, scale, angle and flips for the renderer's textured rectangle. World y
 * points up and screen y down, so vertical values are turned over on the way.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

bool RenderView::Visible(Rect b) const {
  // The top of the world box becomes the smaller screen y, hence yMax with the left edge. Boxes
  // that only touch the screen edge still count as visible.
  const Vec2 tl = ToPixels(Vec3(b.x, b.yMax()));
  const Vec2 br = ToPixels(Vec3(b.xMax(), b.y));
  return br.x >= 0 && tl.x <= width && br.y >= 0 && tl.y <= height;
}

Rect SpriteWorldBounds(const Sprite& sprite, const Affine2D& m) {
  const Vec2 lo = sprite.minCorner();
  const Vec2 hi = lo + sprite.size();
  // All four corners are needed because under rotation any of them can be the outermost.
  const Vec3 pts[4] = {m.Apply(Vec3(lo.x, lo.y)), m.Apply(Vec3(hi.x, lo.y)),
                       m.Apply(Vec3(lo.x, hi.y)), m.Apply(Vec3(hi.x, hi.y))};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (const Vec3& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void DrawSprite(const RenderView& view, const Sprite& sprite, const Affine2D& m, bool flipX,
                bool flipY, Color tint) {
  if (!sprite.texture || !view.renderer) return;
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  if (sx < 1e-9f) return;
  // The determinant over the x scale gives the y scale with its sign, negative for a mirrored
  // matrix. For a = -1, d = 1 and b = c = 0, sx is 1 and sy is -1: the sprite is drawn turned by
  // 180 degrees and flipped in y, which equals a mirror in x. The early return above keeps this
  // from dividing by almost zero.
  float sy = (m.a * m.d - m.b * m.c) / sx;
  if (sy < 0) {
    sy = -sy;
    flipY = !flipY;  // a mirrored matrix draws flipped
  }
  const float angle = std::atan2(m.b, m.a) * mathf::kRad2Deg;
  const Vec2 size = sprite.size();
  const float w = size.x * sx * view.pixelsPerUnit;
  const float h = size.y * sy * view.pixelsPerUnit;
  const Vec2 at = view.ToPixels(m.Apply(Vec3()));
  // Flipping mirrors around the pivot, as the sprite's own axes do.
  const float px = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
  const float py = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
  const Vec2 pivot{px * w, (1 - py) * h};
  const Rect dst(at.x - pivot.x, at.y - pivot.y, w, h);
  const Rect& r = sprite.rect;
  // Sprite rects count y from the bottom, the renderer from the top: in a texture 100 high, y = 10
  // and height = 20 start at row 70.
  const Rect src(r.x, static_cast<float>(sprite.texture->height()) - r.y - r.height, r.width,
                 r.height);
  // The angle is counterclockwise with y up while DrawTexture turns clockwise, so it is negated.
  view.renderer->DrawTexture(*sprite.texture, src, dst, -angle, pivot, flipX, flipY, tint);
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return Rect();
  return SpriteWorldBounds(*sprite, transform()->localToWorldMatrix());
}

void SpriteRenderer::Draw(const RenderView& view) {
  if (!sprite) return;
  // One matrix serves both the visibility test and the drawing.
  const Affine2D m = transform()->localToWorldMatrix();
  if (!view.Visible(SpriteWorldBounds(*sprite, m))) return;
  DrawSprite(view, *sprite, m, flipX, flipY, color);
}

}  // namespace engine
