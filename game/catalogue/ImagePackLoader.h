#pragma once
// A check component: shows the cached picture "/test.png" in its own raw image.
#include "engine/core/Component.h"

class ImagePackLoader : public engine::Component {
 public:
  bool loaded = false;
  void Start() override;
};
