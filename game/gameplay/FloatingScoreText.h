#pragma once
// A "+N" text that floats over a box, seen through the play camera.
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class FloatingScoreText {
 public:
  virtual ~FloatingScoreText() = default;
  virtual void ShowOver(engine::Camera* camera, engine::Transform* target,
                        const std::string& text) = 0;
};
