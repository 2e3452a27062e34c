#pragma once
// Scene loading over the current world: scenes are builder functions
// registered by name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {

class SceneManager {
 public:
  static void RegisterScene(const std::string& name, std::function<void()> builder);
  // Loads at the end of the frame; false (logged) for an unknown scene.
  static bool LoadScene(const std::string& name);
  // nullptr (logged) for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::string GetActiveSceneName();
  static bool HasScene(const std::string& name);
};

// co_await WaitForOperation(SceneManager::LoadSceneAsync("Game")) inside a routine.
// (The operation is moved in, so the g++ 12 double-destroy of operand temporaries
// only ever meets an empty pointer.)
struct WaitForOperation : WaitBase {
  explicit WaitForOperation(std::shared_ptr<AsyncOperation> o) : op(std::move(o)) {}
  std::shared_ptr<AsyncOperation> op;
  void await_suspend(Routine::Handle h) const {
    auto o = op;
    detail::SetWait(h, WaitKind::Until, 0, [o] { return !o || o->isDone; });
  }
};

}  // namespace engine
