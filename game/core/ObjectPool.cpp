/*
 * Moves objects between an in-use and a free list. Nothing is created here: Take returning nullptr
 * tells the owner to build an object and Track it.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

void ObjectPool::Track(engine::GameObject* object) { usedObjects_.emplace_back(object); }

engine::GameObject* ObjectPool::Take() {
  while (!freeObjects_.empty()) {
    // Oldest released object first; the reference is copied out before erase removes its slot.
    engine::Ref<engine::GameObject> next = freeObjects_.front();
    freeObjects_.erase(freeObjects_.begin());
    // Destroyed while it waited (or already queued for destruction): drop it.
    if (!next || next->destroyPending()) continue;
    usedObjects_.push_back(next);
    next->SetActive(true);
    return next.get();
  }
  return nullptr;
}

void ObjectPool::Release(engine::GameObject* object) {
  auto it = std::find_if(usedObjects_.begin(), usedObjects_.end(),
                         [object](const engine::Ref<engine::GameObject>& r) { return r.get() == object; });
  if (it != usedObjects_.end()) usedObjects_.erase(it);
  // Runs even when the object was not in the in-use list, so releasing an untracked object adds it
  // to the pool. This overload leaves the active state alone.
  freeObjects_.emplace_back(object);
}

void ObjectPool::Release(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
  Release(object);
}

void ObjectPool::ReleaseAll() {
  for (auto& r : usedObjects_) {
    if (r) r->SetActive(false);
    freeObjects_.push_back(r);
  }
  usedObjects_.clear();
}

void ObjectPool::DestroyAll() {
  for (auto* list : {&usedObjects_, &freeObjects_}) {
    for (auto& r : *list)
      if (r) engine::Object::DestroyImmediate(r.get());
    list->clear();
  }
}
