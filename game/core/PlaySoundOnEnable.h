#pragma once
// Plays its clips as sound effects each time its object becomes active.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class PlaySoundOnEnable : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> listAudioClip;
  void OnEnable() override;
};
