#pragma once
// Keeps an object where it first stood in the world while its parent slides (the judgement
// stays over the lanes while the camera focus moves the stage).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScreenPin : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 pinned_;
  bool hasPin_ = false;
};
