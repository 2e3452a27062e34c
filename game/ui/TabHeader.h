#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// A tab button with an active and an inactive look.
class TabHeader : public engine::Component {
 public:
  bool active = false;
  engine::Ref<engine::GameObject> objActive;
  engine::Ref<engine::GameObject> objInActive;
  engine::Ref<engine::ui::Text> text;  // optional

  void Start() override { setActive(active); }
  void setActive(bool value);
};
