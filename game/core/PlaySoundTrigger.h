#pragma once
// Plays its clips as sound effects when an animation trigger fires.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/core/DoTrigger.h"

class PlaySoundTrigger : public DoTrigger {
 public:
  std::vector<engine::AudioClipPtr> listAudioClip;
  void Trigger() override;
};
