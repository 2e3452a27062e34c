#pragma once
// A run-wide service component: found in the loaded scenes or created on
// first use, kept across scene changes, never recreated once destroyed.
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // Destroyed for good: the instance itself went, or the application is quitting.
    if (instance_.IsDestroyed() || world->isQuitting()) applicationIsQuitting_ = true;
    if (applicationIsQuitting_) {
      engine::Log::Warning("[Singleton] Instance '" + TypeName() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(instanceLock_);
    if (!instance_) {
      auto found = world->FindObjectsOfType<T>();
      T* first = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
        instance_ = first;
        return first;
      }
      if (!first) {
        engine::GameObject* go = engine::GameObject::Create("(singleton) " + TypeName());
        T* created = go->AddComponent<T>();
        instance_ = created;
        created->OnInstanceCreated();
        engine::Object::DontDestroyOnLoad(go);
        engine::Log::Info("[Singleton] An instance of " + TypeName() +
                          " is needed in the scene, so '" + go->name() + " (GameObject)" +
                          "' was created with DontDestroyOnLoad.");
      } else {
        instance_ = first;
        engine::Log::Info("[Singleton] Using instance already created: " + first->name());
        engine::Object::DontDestroyOnLoad(first);
      }
    }
    // Stored as the base: the creation step runs before T is fully built.
    return static_cast<T*>(instance_.get());
  }

  // Called once on an instance that Instance() has just created.
  virtual void OnInstanceCreated() {}

  // Test hook: forget everything about the type (a fresh run).
  static void ResetForTests() {
    instance_.reset();
    applicationIsQuitting_ = false;
  }

 protected:
  Singleton() {
    // A later copy does not replace a live instance: destroying such a
    // duplicate must not end the service for the rest of the run.
    if (!instance_) instance_ = this;
  }

 private:
  static std::string TypeName() { return engine::DemangledTypeName(typeid(T)); }
  static inline engine::Ref<Singleton<T>> instance_;
  static inline std::mutex instanceLock_;
  static inline bool applicationIsQuitting_ = false;
};
