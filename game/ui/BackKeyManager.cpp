/*
 * Keeps the handlers in a vector whose end is the top, and serves at most one of them per key
 * release. LateUpdate checks the switches, the key, the scenes and the touch guard in that order,
 * then hands over to InvokeTopBackKey. Ids tie a caller to its entry, so an entry can be taken out
 * even when others lie above it.
 */
#include "game/ui/BackKeyManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/SceneControllerBase.h"
#include "game/ui/TouchGuardManager.h"

// Ids count up from 1, which leaves 0 free to mean "no entry". A tracked id marks an entry that
// stays on the stack after it is served.
uint32_t BackKeyManager::PushBackKey(Handler handler, bool removeOnInvoke) {
  ++lastBackKeyId_;
  if (!removeOnInvoke) trackedBackKeyIds_.push_back(lastBackKeyId_);
  backKeyStack_.push_back({lastBackKeyId_, std::move(handler)});
  return lastBackKeyId_;
}

uint32_t BackKeyManager::SetBaseBackKey(Handler handler, bool removeOnInvoke) {
  ClearBackKeyStack();
  return PushBackKey(std::move(handler), removeOnInvoke);
}

void BackKeyManager::PopBackKey() {
  if (!backKeyStack_.empty()) backKeyStack_.pop_back();
}

// Numbering starts again at 1, so an id obtained before the clear must not be used after it.
void BackKeyManager::ClearBackKeyStack() {
  backKeyStack_.clear();
  lastBackKeyId_ = 0;
  trackedBackKeyIds_.clear();
}

uint32_t BackKeyManager::RemoveIfContains(uint32_t id) {
  if (id == 0 || backKeyStack_.empty()) return id;
  // Removing from the middle keeps the order of the other entries.
  auto it = std::find_if(backKeyStack_.rbegin(), backKeyStack_.rend(),
                         [id](const Entry& e) { return e.id == id; });
  if (it == backKeyStack_.rend()) return id;
  // A reverse iterator's base() points one past its element, so the step forward comes first to
  // erase the match itself.
  backKeyStack_.erase(std::next(it).base());
  return 0;
}

std::vector<uint32_t> BackKeyManager::StackIds() const {
  std::vector<uint32_t> ids;
  for (const Entry& e : backKeyStack_) ids.push_back(e.id);
  return ids;
}

void BackKeyManager::LateUpdate() {
  if (!IsBackKeyEnabledByTouchGuard() || !IsBackKeyEnabledByFunction()) return;
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  // A press that already closed a window does nothing more.
  bool used = false;
  // TakeBackPressUsed stands before the ||, so it is called for each scene even once one has
  // answered true.
  if (engine::World* world = engine::World::Current())
    for (SceneControllerBase* scene : world->FindObjectsOfType<SceneControllerBase>())
      used = scene->TakeBackPressUsed() || used;
  if (used || !HasBackKey()) return;
  TouchGuardManager* guard = TouchGuardManager::Instance();
  if (!guard || guard->IsGuarded()) return;
  guard->Guard("");
  InvokeTopBackKey();
}

void BackKeyManager::InvokeTopBackKey() {
  if (backKeyStack_.empty()) return;
  // Works on a copy and pops before the call, so the handler can push or clear entries without
  // losing its own function or having its new entry popped.
  Entry top = backKeyStack_.back();
  bool tracked = std::find(trackedBackKeyIds_.begin(), trackedBackKeyIds_.end(), top.id) !=
                 trackedBackKeyIds_.end();
  if (!tracked) backKeyStack_.pop_back();
  if (top.handler) top.handler();
}
