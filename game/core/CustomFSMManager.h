#pragma once
// A reusable state machine component. The controller registers handler
// methods named "StateMachineEnter_<State>", "StateMachineExit_<State>" and
// "StateMachineUpdate_<State>"; the machine binds them by name once per
// binding and calls them on changes and ticks.
#include <any>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

using FsmParameters = std::map<std::string, std::any>;
// Enter gets the previous state, exit the next one, as the state's integer value.
using FsmEnterExitHandler = std::function<void(int, const FsmParameters*)>;
using FsmUpdateHandler = std::function<bool(float)>;

class CustomFSMManager : public engine::Component {
 public:
  std::string fsmName;
  int state = 0;
  float currentStateTime = 0;
  bool autoUpdate = false;

  // stateType: registered enumeration name; controllerType: registered class name of a
  // component on this object.
  void Initialize(const std::string& stateType, const std::string& controllerType, bool autoUpdate);
  template <typename E>
  void Initialize(const std::string& controllerType, bool autoUpdate) {
    engine::EnumRegistry::Of<E>();
    Initialize(engine::EnumRegistry::Of<E>().fullName, controllerType, autoUpdate);
  }

  void StateMachineChange(int newState, const FsmParameters* parameters = nullptr);
  template <typename E>
  void StateMachineChange(E newState, const FsmParameters* parameters = nullptr) {
    StateMachineChange(static_cast<int>(newState), parameters);
  }
  void StateMachineUpdate(float seconds);
  void SetStopUpdate(bool stop) { stopUpdate_ = stop; }
  int currentStateValue() const { return currentStateValue_; }
  const std::string& stateTypeName() const { return stateTypeName_; }
  const std::string& controllerTypeName() const { return controllerTypeName_; }

  void Update() override;

  static const engine::MethodInfo* GetMethodRecursive(const std::string& className, const std::string& name);
  // The named method bound to target as a callback of type Callback, or empty.
  template <typename Callback>
  static Callback CreateDelegate(const std::string& className, void* target, const std::string& name) {
    std::any bound = CreateDelegateAny(typeid(Callback), className, target, name);
    if (!bound.has_value()) return {};
    return std::any_cast<Callback>(bound);
  }

  static void NoopEnterExit(int, const FsmParameters*) {}
  static bool NoopUpdate(float) { return false; }

  // Registered name of the controller class (from RegisterFsmController).
  static std::string ControllerClassName(const engine::Component* c);

 private:
  static std::any CreateDelegateAny(std::type_index type, const std::string& className, void* target,
                                    const std::string& name);
  void Bind();
  void Tick(float seconds);

  int currentStateValue_ = 0;
  bool stopUpdate_ = false;
  std::string stateTypeName_;
  std::string controllerTypeName_;
  std::map<int, FsmEnterExitHandler> enterHandlers_;
  std::map<int, FsmEnterExitHandler> exitHandlers_;
  std::map<int, FsmUpdateHandler> updateHandlers_;
};

// Handler registration for a controller class C (whose base is registered as baseName).
template <typename C>
struct FsmController {
  static void Register(const std::string& className, const std::string& baseName = "") {
    engine::MethodRegistry::RegisterClass(className, baseName);
  }
  template <typename M>
  static void Method(const std::string& className, const std::string& name, M method) {
    engine::MethodRegistry::RegisterMethod(className, name, engine::MakeMethod(method));
  }
};
