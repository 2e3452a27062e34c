#pragma once
// A behaviour attached to a GameObject. Lifecycle (all public so the world
// can call them): Awake when first active, OnEnable, Start before its first
// Update, Update, LateUpdate, OnDisable, OnDestroy, OnApplicationPause, OnApplicationQuit.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // A component shares its object's name.
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines owned by this component; they stop with it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Runs `method` after `seconds` of scaled time (cancelled with the component).
  void Invoke(std::function<void()> method, float seconds);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only note that the type has none, so the frame stops calling them.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Lower runs earlier within a frame phase; same order keeps creation order.
  virtual int ExecutionOrder() const { return 0; }
  // Type name for logs and messages ("AudioManager2").
  std::string TypeName() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  friend class UpdateList;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool startQueued_ = false;    // waits for its Start in the world's queue
  bool dead_ = false;
  long long sequence_ = 0;
  int order_ = 0;            // ExecutionOrder(), read once when attached
  bool listed_[2] = {};      // in the world's Update / LateUpdate list
  bool lacksPhase_[2] = {};  // the type has no Update / LateUpdate of its own
};

// Readable class name from a type (demangled, namespaces dropped).
std::string DemangledTypeName(const std::type_info& info);

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
}  // namespace engine
