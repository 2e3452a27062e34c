#pragma once
// Moves on to another scene once its own scene has started.
#include <string>

#include "engine/core/Component.h"

class SceneForwarder : public engine::Component {
 public:
  std::string nextScene;
  void Start() override;
};
