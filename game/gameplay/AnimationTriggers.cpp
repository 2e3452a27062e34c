/*
 * Passes triggers on to animators, and fires a list once when the song clock passes a set time.
 */
#include "game/gameplay/AnimationTriggers.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/MusicController.h"

void AnimationTrigger::Trigger() {
  for (auto& animator : animators)
    if (animator) animator->SetTrigger(triggerName);
}

void TimeMusicTrigger::Update() {
  if (fired) return;
  GameController* session = GameController::THIS.get();
  if (!session || !session->musicController) return;
  if (!(session->musicController->GetCurrentTimePlay() > timeTrigger)) return;
  // Set before the loop, so later frames return early.
  fired = true;
  for (auto& trigger : listTrigger)
    if (trigger) trigger->Trigger();
}
