#pragma once
// Methods animation events call: play a sound, change the background music,
// move the camera to a character.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AnimationTool : public engine::Component {
 public:
  static constexpr int kPartner = 0;
  static constexpr int kMe = 1;

  void Awake() override;
  void PlaySound(const engine::AudioClipPtr& clip);
  void PlayBGMusic(const engine::AudioClipPtr& clip);
  // 0: the partner, 1: the player's character, anything else: the opponent.
  void FocusCharacter(int who);
};
