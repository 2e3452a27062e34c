#pragma once
// Shows how a controller sets up a state machine; it declares no handlers.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "game/core/CustomFSMManager.h"

enum class SampleState { Start = 0, Playing = 1, Pause = 2, Result = 3 };

template <>
struct engine::EnumTraits<SampleState> {
  static engine::EnumInfo Describe() {
    return {"SampleState", {{"Start", 0}, {"Playing", 1}, {"Pause", 2}, {"Result", 3}}};
  }
};

class FSMMSampleController : public engine::Component {
 public:
  engine::Ref<CustomFSMManager> fsm;
  void Start() override;
};
