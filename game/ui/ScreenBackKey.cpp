/*
 * Puts the screen's handler at the base of the back-key stack on start and takes it out by its id
 * on destruction.
 */
#include "game/ui/ScreenBackKey.h"

#include "engine/core/Ref.h"
#include "game/ui/BackKeyManager.h"
#include "game/ui/TouchGuardManager.h"

void ScreenBackKey::Start() {
  // The guard that each back press starts must reach this screen's event system.
  if (auto* guard = TouchGuardManager::Instance()) guard->InitEventSystem();
  BackKeyManager* keys = BackKeyManager::Instance();
  if (!keys) return;
  keys->SetBackKeyEnabledByTouchGuard(true);
  keys->SetBackKeyEnabledByFunction(true);
  engine::Ref<ScreenBackKey> self(this);
  id_ = keys->SetBaseBackKey(
      [self] {
        // onBack is read at each press, so it may be set or replaced after Start.
        if (ScreenBackKey* s = self.get())
          if (s->onBack) s->onBack();
      },
      false);
}

void ScreenBackKey::OnDestroy() {
  // An id of 0 means nothing was registered, and at shutdown the manager may already be gone.
  if (id_ == 0 || !BackKeyManager::HasInstance()) return;
  id_ = BackKeyManager::Instance()->RemoveIfContains(id_);
}
