#include "game/scenes/DialogueTaps.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/ui/Dialog.h"

void DialogueTaps::Update() {
  bool open = false;
  for (Dialog* dialog : engine::FindObjectsOfType<Dialog>()) {
    open = true;
    if (dialog->isTyping()) {
      standing_ = 0;
      continue;
    }
    // Unscaled: the story may play while the game's clock is held.
    standing_ += engine::Time::unscaledDeltaTime();
    if (standing_ < kReadSeconds) continue;
    standing_ = 0;
    dialog->OnTap();
  }
  if (!open) standing_ = 0;
}
