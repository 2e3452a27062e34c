/*
 * Both sound components hand their clip lists to one helper, which starts all clips in the same
 * call and stays silent without an audio manager.
 */
#include "game/core/AudioManager2.h"
#include "game/core/PlaySoundOnEnable.h"
#include "game/core/PlaySoundTrigger.h"

namespace {
void PlayAll(const std::vector<engine::AudioClipPtr>& clips) {
  AudioManager2* audio = AudioManager2::Instance();
  if (!audio) return;
  for (const auto& clip : clips) audio->PlaySFX(clip, "");
}
}  // namespace

void PlaySoundOnEnable::OnEnable() {
  PlayAll(listAudioClip);
}

void PlaySoundTrigger::Trigger() {
  PlayAll(listAudioClip);
}
