/*
 * Destroys the listed dialogues with their owner, passing over those already gone.
 */
#include "game/scenes/StageDialogues.h"

void StageDialogues::OnDestroy() {
  for (auto& dialogue : dialogues)
    if (dialogue) engine::Object::Destroy(dialogue.get());
  dialogues.clear();
}
