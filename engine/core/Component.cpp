/*
 * Answers a component's queries from its GameObject and passes state changes and routines to the
 * current World. A component may have neither, so the accessors fall back to null or a default
 * string, and routine calls do nothing.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  // The function returns a reference, so the fallback must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

void Component::SetEnabled(bool on) {
  if (World* w = World::Current()) {
    w->SetEnabled(this, on);
  } else {
    enabled_ = on;
  }
}

void Component::Update() {
  // An override that calls this base version sets the flag too, which marks its type as having no
  // Update.
  lacksPhase_[0] = true;
}
void Component::LateUpdate() {
  lacksPhase_[1] = true;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !dead_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  World* w = World::Current();
  if (!w || !IsAlive()) return {};
  // enabled_ is not tested, so a disabled component on an active object can still start routines.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + name() +
                 "' is inactive!");
    return {};
  }
  return w->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (World* w = World::Current()) w->routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (World* w = World::Current()) w->routines().StopAll(this);
}

namespace {
// `method` is taken by value so that it lives in the coroutine frame across the wait; a reference
// could dangle.
Routine InvokeLater(std::function<void()> method, float seconds) {
  co_await WaitForSeconds(seconds);
  if (method) method();
}
}  // namespace

void Component::Invoke(std::function<void()> method, float seconds) {
  StartRoutine(InvokeLater(std::move(method), seconds));
}

std::string Component::TypeName() const {
  return DemangledTypeName(typeid(*this));
}

std::string DemangledTypeName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : info.name();
  // Drop namespaces but keep template arguments readable.
  size_t lt = name.find('<');
  std::string head = name.substr(0, lt);
  // Searching only before '<' keeps a "::" inside the arguments from being taken:
  // "engine::Pool<engine::Foo>" becomes "Pool<engine::Foo>".
  size_t colon = head.rfind("::");
  if (colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
