#pragma once
// Base of everything the scene renderer draws in world space, ordered by sortingOrder,
// then farther z first, then creation order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Renderer;

// How one camera maps world units onto the target.
struct RenderView {
  Renderer* renderer = nullptr;
  const Camera* camera = nullptr;
  Vec2 cameraPosition;
  float pixelsPerUnit = 1;
  int width = 0, height = 0;

  // World point to target pixels from the top-left.
  Vec2 ToPixels(Vec3 world) const {
    return {(world.x - cameraPosition.x) * pixelsPerUnit + width * 0.5f,
            height * 0.5f - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
  bool Visible(Rect worldBounds) const;
};

class Renderable : public Component {
 public:
  int sortingOrder = 0;

  // World-space box; empty when there is nothing to draw.
  virtual Rect bounds() const = 0;
  virtual void Draw(const RenderView& view) = 0;
};

}  // namespace engine
