/*
 * Runs a state machine whose handlers are found by name in a method registry. Initialize stores
 * the type names, picks the first state and calls Bind, which fills three maps keyed by state
 * value. StateMachineChange and Tick then call through those maps. Ticks come from Update or from
 * StateMachineUpdate depending on autoUpdate, so the two paths are never both active.
 */
#include "game/core/CustomFSMManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace {
// Keeps what follows the last "::" or ".", whichever comes later: "Game.Ui::Menu" gives "Menu",
// and a name with neither is returned whole.
std::string SimpleName(const std::string& full) {
  size_t colon = full.rfind("::");
  size_t dot = full.rfind('.');
  size_t cut = std::string::npos;
  if (colon != std::string::npos) cut = colon + 2;
  if (dot != std::string::npos && (cut == std::string::npos || dot + 1 > cut)) cut = dot + 1;
  return cut == std::string::npos ? full : full.substr(cut);
}
}  // namespace

void CustomFSMManager::Initialize(const std::string& stateType, const std::string& controllerType,
                                  bool autoUpdateFlag) {
  fsmName = SimpleName(controllerType) + "FSM";
  controllerTypeName_ = controllerType;
  stateTypeName_ = stateType;
  autoUpdate = autoUpdateFlag;
  // The machine starts at the enumeration's first member, whatever its value.
  const engine::EnumInfo* info = engine::EnumRegistry::Find(stateType);
  currentStateValue_ = info && !info->members.empty() ? info->members.front().value : 0;
  // The first state is set without running its enter handler; a controller that needs it run must
  // change to that state itself.
  state = currentStateValue_;
  Bind();
}

const engine::MethodInfo* CustomFSMManager::GetMethodRecursive(const std::string& className,
                                                               const std::string& name) {
  return engine::MethodRegistry::FindRecursive(className, name);
}

std::any CustomFSMManager::CreateDelegateAny(std::type_index type, const std::string& className,
                                             void* target, const std::string& name) {
  const engine::MethodInfo* m = GetMethodRecursive(className, name);
  if (!m) return {};
  // The signature is compared before binding because the any_cast in CreateDelegate throws on a
  // different type. A method that was not found returned empty above without a log, since handlers
  // are optional.
  if (m->signature != type || !target) {
    engine::Log::Error("CustomFSMManager::CreateDelegate method not compatible " + name + " " +
                       "(registered as " + std::string(m->signature.name()) + ", expected " +
                       type.name() + ")");
    return {};
  }
  return m->bind(target);
}

std::string CustomFSMManager::ControllerClassName(const engine::Component* c) {
  return c ? c->TypeName() : std::string();
}

void CustomFSMManager::Bind() {
  // Clearing first means an unknown enumeration leaves the maps empty, and StateMachineChange then
  // refuses every change.
  enterHandlers_.clear();
  exitHandlers_.clear();
  updateHandlers_.clear();
  const engine::EnumInfo* info = engine::EnumRegistry::Find(stateTypeName_);
  if (!info) {
    engine::Log::Error("CustomFSMManager: unknown state enumeration " + stateTypeName_);
    return;
  }
  // The controller component on this object whose class has that name.
  void* target = nullptr;
  if (gameObject()) {
    for (auto& c : gameObject()->components()) {
      if (c->IsAlive() && c->TypeName() == SimpleName(controllerTypeName_)) {
        target = c.get();
        break;
      }
    }
  }
  for (const auto& member : info->members) {
    auto enter = CreateDelegate<FsmEnterExitHandler>(controllerTypeName_, target,
                                                     "StateMachineEnter_" + member.name);
    auto exit = CreateDelegate<FsmEnterExitHandler>(controllerTypeName_, target,
                                                    "StateMachineExit_" + member.name);
    auto update = CreateDelegate<FsmUpdateHandler>(controllerTypeName_, target,
                                                   "StateMachineUpdate_" + member.name);
    // A no-op stands in for a missing handler, so callers need no test for an empty function.
    // Members sharing a value share one entry, and the later one wins.
    enterHandlers_[member.value] = enter ? enter : FsmEnterExitHandler(&NoopEnterExit);
    exitHandlers_[member.value] = exit ? exit : FsmEnterExitHandler(&NoopEnterExit);
    updateHandlers_[member.value] = update ? update : FsmUpdateHandler(&NoopUpdate);
  }
}

void CustomFSMManager::StateMachineChange(int newState, const FsmParameters* parameters) {
  auto exit = exitHandlers_.find(state);
  auto enter = enterHandlers_.find(newState);
  if (exit == exitHandlers_.end() || enter == enterHandlers_.end()) {
    // A value of another enumeration: refuse the change instead of failing later.
    engine::Log::Error("CustomFSMManager: state " + std::to_string(newState) + " is not a member of " +
                       stateTypeName_);
    return;
  }
  // Exit runs before the fields move, so the handler still sees the old state and its elapsed
  // time. Changing to the current state is not filtered out: exit and enter both run and the time
  // restarts.
  exit->second(newState, parameters);
  int previous = currentStateValue_;
  currentStateValue_ = newState;
  state = newState;
  currentStateTime = 0;
  // Looked up afresh, since the exit handler ran in between and could have rebuilt the maps.
  auto enterNow = enterHandlers_.find(state);
  if (enterNow != enterHandlers_.end()) enterNow->second(previous, parameters);
}

void CustomFSMManager::Tick(float seconds) {
  // A state value with no update entry makes each tick try Bind again; if that finds nothing, no
  // handler runs and time still advances.
  if (updateHandlers_.find(state) == updateHandlers_.end()) Bind();
  auto it = updateHandlers_.find(state);
  bool hold = it != updateHandlers_.end() && it->second(seconds);
  // A handler returning true holds the clock: two ticks of 0.5 with true only on the second leave
  // 0.5.
  if (!hold) currentStateTime += seconds;
}

void CustomFSMManager::StateMachineUpdate(float seconds) {
  // Manual ticks ignore stopUpdate_, which holds back Update only.
  if (!autoUpdate) Tick(seconds);
}

void CustomFSMManager::Update() {
  if (!stopUpdate_ && autoUpdate) Tick(engine::Time::deltaTime());
}
