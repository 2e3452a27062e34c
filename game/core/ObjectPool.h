#pragma once
// Keeps scene objects for reuse: free and in-use lists. The owner creates
// objects from its template and Tracks them; Take hands out a free one.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

class ObjectPool {
 public:
  ObjectPool() = default;
  explicit ObjectPool(engine::Template tmpl) : template_(std::move(tmpl)) {}

  void Track(engine::GameObject* object);
  // First free object that still exists, activated; nullptr when none.
  engine::GameObject* Take();
  void Release(engine::GameObject* object);
  void Release(engine::GameObject* object, bool active);
  void ReleaseAll();
  void DestroyAll();

  const std::vector<engine::Ref<engine::GameObject>>& usedObjects() const { return usedObjects_; }
  const std::vector<engine::Ref<engine::GameObject>>& freeObjects() const { return freeObjects_; }
  const engine::Template& templ() const { return template_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> usedObjects_;
  std::vector<engine::Ref<engine::GameObject>> freeObjects_;
  engine::Template template_;
};
