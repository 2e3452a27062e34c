/*
 * Blocks UI input by disabling the event system that InitEventSystem stored, and enables it again
 * through ReleaseGuard. InitEventSystem has to run first, since without a stored system a switch
 * only logs a warning.
 */
#include "game/ui/TouchGuardManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Unicode.h"
#include "engine/time/Time.h"

void TouchGuardManager::InitEventSystem() {
  inputDispatcher_ = engine::ui::EventSystem::current();
  ReleaseGuard();
}

void TouchGuardManager::SetEventSystemEnabled(bool on) {
  engine::ui::EventSystem* es = inputDispatcher_.get();
  if (!es) {
    engine::Log::Warning("_currentEventSystemがnullです!");
    return;
  }
  es->SetEnabled(on);
}

void TouchGuardManager::ReleaseGuard() {
  isGuarded_ = false;
  SetEventSystemEnabled(true);
  guardKeys_.clear();
}

void TouchGuardManager::Guard(const std::string& key) {
  // Pausing stops new guards only; one already held stays until it is cleared or times out.
  if (isPaused_) return;
  guardTimer_ = 0;
  isGuarded_ = true;
  SetEventSystemEnabled(false);
  // A key is listed once however often it is given, so two Guard calls with the same key are
  // undone by one Clear.
  if (!key.empty() && std::find(guardKeys_.begin(), guardKeys_.end(), key) == guardKeys_.end()) {
    guardKeys_.push_back(key);
    engine::Log::Warning("TOUCH GUARDING WITH KEY. key = " + engine::text::ToLower(key));
  }
  engine::Log::Warning("TOUCH GUARDING...");
}

void TouchGuardManager::Clear(const std::string& key) {
  bool absent = true;
  if (!guardKeys_.empty()) {
    auto it = std::find(guardKeys_.begin(), guardKeys_.end(), key);
    if (it != guardKeys_.end()) {
      guardKeys_.erase(it);
      absent = false;
    }
    // Other keys still hold the guard, so an unknown or empty key releases nothing here. With keys
    // a and b held, clearing a keeps the block and clearing b ends it.
    if (!guardKeys_.empty()) return;
  }
  ReleaseGuard();
  if (absent || key.empty())
    engine::Log::Warning("- TOUCH GUARD IS CLEARED");
  else
    engine::Log::Warning("- TOUCH GUARD IS CLEARED with Key: " + key);
}

void TouchGuardManager::Update() {
  if (!autoClearEnabled || !isGuarded_ || !guardKeys_.empty()) return;
  // Real frame time: a guard started while the game is paused must still clear.
  guardTimer_ += engine::Time::unscaledDeltaTime();
  if (guardTimer_ > AUTO_CLEAR_TIME) {
    engine::Log::Warning("# AUTO TOUCH GUARD CLEAR!!");
    Clear("");
  }
}
