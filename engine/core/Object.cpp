/*
 * Gives engine objects their instance id and life token, and forwards the static destroy and keep
 * calls to the current world, doing nothing when there is none.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int NextInstanceId() {
  static int next = 1;
  return next++;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), token_(std::make_shared<detail::LifeToken>()) {}

// Handles share the token, so they can still read it after the object's memory is gone.
Object::~Object() { token_->alive = false; }

void Object::Destroy(Object* object, float delay) {
  if (World* w = World::Current()) w->Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
  World* w = World::Current();
  if (!w || !object) return;
  // A component stands for its game object.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    w->DontDestroyOnLoad(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    w->DontDestroyOnLoad(c->gameObject());
  }
}

}  // namespace engine
