#pragma once
// Base of the things a scene animation or a song time can fire.
#include "engine/core/Component.h"

class DoTrigger : public engine::Component {
 public:
  virtual void Trigger() {}
};
