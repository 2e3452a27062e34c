#pragma once
// The place to ask for tracking consent before the ad networks start. Neither Android nor the
// desktop has such a prompt, so both steps do nothing.
#include "engine/core/Component.h"

class AppTrackingController : public engine::Component {
 public:
  void Awake() override {}
  void StartTracking();
};
