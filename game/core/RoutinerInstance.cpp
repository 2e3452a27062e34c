/*
 * Wraps the given routine in a second one that waits for it and then destroys the host object, so
 * a host serves a single ProcessWork call.
 */
#include "game/core/RoutinerInstance.h"

#include "engine/core/GameObject.h"

void RoutinerInstance::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

engine::RoutineHandle RoutinerInstance::ProcessWork(engine::Routine routine) {
  return StartRoutine(DestroyWhenComplete(std::move(routine)));
}

engine::Routine RoutinerInstance::DestroyWhenComplete(engine::Routine routine) {
  co_await StartRoutine(std::move(routine));
  engine::Object::Destroy(gameObject());
}
