#pragma once
// The share button: asks for the right to write pictures, then shares a screenshot of the
// whole screen with the game's share text, and tells the player where the picture went.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class ShareScript : public engine::Component {
 public:
  static constexpr float kPermissionWait = 0.5f;

  void Share();
  bool sharing() const { return sharing_; }

  void OnDisable() override { sharing_ = false; }

 private:
  engine::Routine ShareRoutine();
  bool sharing_ = false;
};
