#pragma once
// Throw-away host that runs one routine for code that is not a component,
// then removes its own scene object. It survives scene changes meanwhile.
#include "engine/core/Component.h"

class RoutinerInstance : public engine::Component {
 public:
  void Awake() override;
  engine::RoutineHandle ProcessWork(engine::Routine routine);
  engine::Routine DestroyWhenComplete(engine::Routine routine);
};
