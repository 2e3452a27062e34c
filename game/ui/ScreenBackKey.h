#pragma once
// Gives a screen its back-key action: while the screen lives, its handler is the base of the
// back-key stack (popups opened above it are served first), and the back key is switched on.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

class ScreenBackKey : public engine::Component {
 public:
  std::function<void()> onBack;

  void Start() override;
  void OnDestroy() override;

 private:
  uint32_t id_ = 0;
};
