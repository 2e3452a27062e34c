#pragma once
// Lets the animator show frames and colours on graphics other than SpriteRenderer
// (UI images implement it).
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class AnimatedGraphic {
 public:
  virtual ~AnimatedGraphic() = default;
  virtual void SetAnimatedSprite(const SpriteRef& sprite) = 0;
  virtual Color animatedColor() const = 0;
  virtual void SetAnimatedColor(Color color) = 0;
};

}  // namespace engine
