#include "game/ui/SaveFailureNotice.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/Toast.h"

void SaveFailureNotice::Awake() {
  ComponentSingleton<SaveFailureNotice>::Awake();
  if (isDuplicate()) return;
  engine::Ref<SaveFailureNotice> self(this);
  listener_ = engine::PlayerPrefs::AddSaveListener([self](bool saved) {
    if (self) self->OnSaved(saved);
  });
  // A save may have failed before the notice existed (at start-up). Changes merely waiting
  // for the frame's end are no failure: they are written now to tell the two apart.
  if (engine::PlayerPrefs::HasUnsavedChanges()) OnSaved(engine::PlayerPrefs::SaveNow());
}

void SaveFailureNotice::OnDestroy() {
  if (listener_) engine::PlayerPrefs::RemoveSaveListener(listener_);
  listener_ = 0;
}

void SaveFailureNotice::OnSaved(bool saved) {
  if (saved) {
    warned_ = false;
    return;
  }
  if (warned_) return;
  warned_ = true;
  pending_ = true;
  engine::Log::Warning("Progress could not be saved; the player is told");
}

void SaveFailureNotice::Update() {
  // Shown from the frame, not from inside a save; kept until a screen can show toasts.
  if (!pending_ || !ToastHolder::Instance) return;
  pending_ = false;
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kMessage);
}
