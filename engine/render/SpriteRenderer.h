#pragma once
// Draws a sprite at its object's transform.
#include "engine/core/Transform.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderable {
 public:
  SpriteRef sprite;
  // Channels above 1 (bright theme colours) are kept here and clamped only when drawn.
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  Rect bounds() const override;
  void Draw(const RenderView& view) override;
};

// Corners of a sprite placed by a world matrix, as an axis-aligned world box.
Rect SpriteWorldBounds(const Sprite& sprite, const Affine2D& m);
// Draws a sprite placed by a world matrix (rotation and x/y scale; skew is ignored).
void DrawSprite(const RenderView& view, const Sprite& sprite, const Affine2D& m, bool flipX,
                bool flipY, Color tint);

}  // namespace engine
