/*
 * Runs delayed actions on the shared singleton; without an instance the action is dropped and
 * never called.
 */
#include "game/core/RoutineFunction.h"

namespace {
engine::Routine DelayRoutine(float time, std::function<void()> func) {
  co_await engine::WaitForSeconds(time);
  if (func) func();
}
}  // namespace

void RoutineFunction::PlayAfterTime(float time, std::function<void()> func) {
  if (RoutineFunction* self = Instance()) self->StartRoutine(DelayRoutine(time, std::move(func)));
}
