#pragma once
// Triggers that scene animations and stage objects fire: animator triggers on
// demand or on every beat, and a list of triggers fired once at a song time.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/core/DoTrigger.h"
#include "game/gameplay/TickReceiver.h"

class AnimationTrigger : public DoTrigger {
 public:
  std::vector<engine::Ref<engine::Animator>> animators;
  std::string triggerName;

  void Trigger() override;
};

class AnimationTick : public AnimationTrigger, public ITickReceiver {
 public:
  void Tick(int /*bpm*/) override { Trigger(); }
};

class TimeMusicTrigger : public engine::Component {
 public:
  float timeTrigger = 0;
  std::vector<engine::Ref<DoTrigger>> listTrigger;
  bool fired = false;

  void Update() override;
};
