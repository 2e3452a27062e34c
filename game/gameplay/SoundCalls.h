#pragma once
// Effects a component asks of the sound service. By default they go to
// AudioManager2; a test (or a silent tool) may hand in its own sink.
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/AudioManager2.h"

struct SoundCalls {
  std::function<void(const std::string& name)> byName;
  std::function<void(const engine::AudioClipPtr& clip)> byClip;

  // An effect from the "Audio/" folder.
  void Play(const std::string& name) const {
    if (byName)
      byName(name);
    else
      AudioManager2::Instance()->PlaySFX(name, "");
  }
  void Play(const engine::AudioClipPtr& clip) const {
    if (byClip)
      byClip(clip);
    else
      AudioManager2::Instance()->PlaySFX(clip, "");
  }
};
