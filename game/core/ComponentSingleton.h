#pragma once
// A lighter singleton that may also be placed in a scene: the first copy
// lives for the run, later copies remove themselves when created.
#include <string>

#include "engine/core/World.h"

template <typename T>
class ComponentSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_) {
      engine::World* world = engine::World::Current();
      if (!world || world->isQuitting()) return nullptr;
      T* found = world->FindObjectOfType<T>();
      if (!found) {
        engine::GameObject* go = engine::GameObject::Create(engine::DemangledTypeName(typeid(T)));
        found = go->AddComponent<T>();
        if (!instance_) instance_ = found;
      } else {
        instance_ = found;
      }
      if (instance_) engine::Object::DontDestroyOnLoad(instance_->gameObject());
    }
    return instance_.get();
  }
  static bool HasInstance() { return static_cast<bool>(instance_); }

  // The creation step; a subclass that overrides Awake calls this first.
  void Awake() override {
    if (Instance() == static_cast<T*>(this)) return;
    isDuplicate_ = true;
    engine::Object::Destroy(this);
  }

  static void ResetForTests() { instance_.reset(); }

 protected:
  // True on a later copy that is removing itself.
  bool isDuplicate() const { return isDuplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool isDuplicate_ = false;
};
