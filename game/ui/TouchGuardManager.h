#pragma once
// Blocks all touches to the UI for a while by switching the event system off. Keyed guards
// are counted holds, each key cleared on its own; a guard without a key clears itself after
// just over 0.2 s.
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "game/core/ComponentSingleton.h"

class TouchGuardManager : public ComponentSingleton<TouchGuardManager> {
 public:
  static constexpr float AUTO_CLEAR_TIME = 0.2f;

  bool autoClearEnabled = true;

  void InitEventSystem();
  void Guard(const std::string& key = "");
  void Clear(const std::string& key = "");
  void Pause() { isPaused_ = true; }
  void Resume() { isPaused_ = false; }
  bool IsGuarded() const { return isGuarded_; }
  const std::vector<std::string>& guardKeys() const { return guardKeys_; }
  float guardTimer() const { return guardTimer_; }
  engine::ui::EventSystem* inputDispatcher() const { return inputDispatcher_.get(); }

  void Update() override;

 private:
  void SetEventSystemEnabled(bool on);
  void ReleaseGuard();

  bool isGuarded_ = false;
  bool isPaused_ = false;
  float guardTimer_ = 0;
  std::vector<std::string> guardKeys_;
  engine::Ref<engine::ui::EventSystem> inputDispatcher_;
};
