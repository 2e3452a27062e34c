/*
 * Restarts an object's particles and plays its sound when it is enabled, and recolours the touch
 * particles from a list indexed by lane.
 */
#include "game/ui/EffectComponents.h"

#include "engine/core/GameObject.h"
#include "game/core/AudioManager2.h"

void PlayOnEnable::OnEnable() {
  if (auto* particles = GetComponent<engine::ParticleSystem>()) {
    particles->Stop(true);  // a fresh burst each time it is shown
    particles->Play();
  }
  if (soundFx.empty()) return;
  if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(soundFx, "");
}

void TouchEffect::SetColorId(int lane) {
  // The negative test keeps a lane of -1 from becoming a huge index in the cast.
  if (lane < 0 || lane >= static_cast<int>(colorLane.size()) || !particle) return;
  particle->startColor = engine::ParticleColor(colorLane[static_cast<size_t>(lane)]);
}
