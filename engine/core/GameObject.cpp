/*
 * Attaches components to an object, swaps its transform and answers whether it is active.
 * Creation, lookup by name and activation go through the current World; without one, Create and
 * Find return null and SetActive only sets the flag.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  World* w = World::Current();
  return w ? w->CreateObject(name, parent) : nullptr;
}

GameObject* GameObject::Find(const std::string& name) {
  World* w = World::Current();
  return w ? w->FindObjectByName(name) : nullptr;
}

// The walk includes the object itself, so one inactive ancestor makes the whole subtree inactive.
// Only this object's dead_ is tested, not its ancestors'.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return !dead_;
}

void GameObject::SetActive(bool active) {
  if (World* w = World::Current()) {
    w->SetActive(this, active);
  } else {
    activeSelf_ = active;
  }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The back pointer is set before the world hears of the component, so that it can already reach
  // its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (World* w = World::Current()) w->OnComponentAttached(raw);
  return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  Transform* raw = t.get();
  // The values are copied while the old transform is still in place and alive.
  if (old) raw->CopyFrom(*old);
  raw->gameObject_ = this;
  // The transform stays first in the list.
  std::unique_ptr<Component> previous;
  if (!components_.empty() && components_.front().get() == old) {
    previous = std::move(components_.front());
    components_.front() = std::move(t);
  } else {
    components_.insert(components_.begin(), std::move(t));
  }
  // Switched before the children are invalidated and the world is told, so both find the new
  // transform.
  transform_ = raw;
  // The children kept matrices worked out under the old transform.
  for (GameObject* child : children_)
    if (child->transform_) child->transform_->InvalidateWorldMatrix();
  World* w = World::Current();
  if (w) w->OnComponentAttached(raw);
  if (previous) {
    // Re-attach the old one briefly so the world retires it through the normal path.
    Component* p = previous.get();
    components_.push_back(std::move(previous));
    if (w) {
      w->DestroyImmediate(p);
    }
  }
}

}  // namespace engine
