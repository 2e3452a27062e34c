#pragma once
// Shared service that runs an action after a delay.
#include <functional>

#include "game/core/ComponentSingleton.h"

class RoutineFunction : public ComponentSingleton<RoutineFunction> {
 public:
  // Waits `time` seconds of scaled time on the singleton, then calls func when set. No cancel.
  static void PlayAfterTime(float time, std::function<void()> func);
};
