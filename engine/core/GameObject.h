/*
 * Component lookups walk components_ in order and use dynamic_cast, so asking for a base class
 * also finds derived types. Dead components are skipped throughout. The child searches share one
 * recursive collector, while the parent search climbs the parent_ links.
 */
#pragma once
// A scene object: a name, an active flag, a transform, components and children.
// The world owns it; other code holds Ref<GameObject>.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Declarations are enough for the class body. Component.h itself includes this header, so the full
// types come in after the class, just before the templates that need them.
class Component;
class Transform;
class World;

class GameObject : public Object {
 public:
  // Creates an active object in the active scene, under `parent` when given.
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  // First object with this name in the loaded scenes (active ones only), or nullptr.
  static GameObject* Find(const std::string& name);

  // Defined in the .cpp file, where Component is complete; the unique_ptrs in components_ need
  // that to delete their objects.
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  // This object's own flag only; it can be true while an inactive ancestor keeps
  // activeInHierarchy() false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  int sceneId() const { return sceneId_; }
  // Destroy was called and takes effect at the end of the frame.
  bool destroyPending() const { return pendingDestroy_; }

  template <typename T>
  T* AddComponent();
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Hierarchy (the Transform API reads these).
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);
  Component* AttachComponent(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  // Order matters: GetComponent returns the first match.
  std::vector<std::unique_ptr<Component>> components_;  // components_[0] is the transform
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  // Plain pointers that own nothing, as with parent_.
  std::vector<GameObject*> children_;
  bool activeSelf_ = true;
  // Once set, the object counts as inactive and the child searches skip it with its whole subtree.
  // pendingDestroy_ has no such effect on them.
  bool dead_ = false;
  bool pendingDestroy_ = false;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int sceneId_ = 0;
  size_t worldIndex_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    // An object has one transform, so a request its current one already satisfies returns that
    // one. Otherwise the new type replaces it, and pointers to the old transform must not be kept.
    if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
    auto t = std::make_unique<T>();
    T* raw = t.get();
    ReplaceTransform(std::move(t));
    return raw;
  } else {
    // The static_cast is sound because the component was created as a T on this same line.
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
  }
}

template <typename T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (c->dead_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (c->dead_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  // Depth first: an object's own components come before those of its children. With firstOnly,
  // `out` must be empty on entry, since any element in it ends the search.
  if (dead_) return;
  // Returning here also drops the children, which cannot be active under an inactive parent.
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (c->dead_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (GameObject* child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    // Each level of the recursion has to stop as well, or later siblings would add more matches.
    if (firstOnly && !out.empty()) return;
  }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* g = this; g; g = g->parent_) {
    // Skips this level but keeps climbing: for an inactive child under an active parent, the
    // child's components are passed over and the parent's can still be found.
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine
