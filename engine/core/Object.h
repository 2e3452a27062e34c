#pragma once
// Base of everything the world owns: a name, an instance id and a life token
// that Ref<T> handles watch.
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // False from the moment the object is destroyed (Destroy takes effect at the end of the frame).
  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<detail::LifeToken>& LifeToken() const { return token_; }

  // Destroy at the end of the frame (or after `delay` seconds of scaled time).
  static void Destroy(Object* object, float delay = 0.0f);
  // Destroy now.
  static void DestroyImmediate(Object* object);
  // Keeps a root scene object (and its children) across scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  void MarkDead() { token_->alive = false; }
  friend class World;

 private:
  std::string name_;
  int instanceId_;
  std::shared_ptr<detail::LifeToken> token_;
};

}  // namespace engine
