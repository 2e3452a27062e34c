#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

bool ManualAudioDevice::Start(Mixer* mixer) {
  mixer_ = mixer;
  elapsed_ = 0;
  rendered_ = 0;
  buffer_.assign(kOutputBufferFrames * kOutputChannels, 0.0f);
  return mixer_ != nullptr;
}

void ManualAudioDevice::Stop() {
  mixer_ = nullptr;
}

void ManualAudioDevice::Advance(double seconds) {
  if (!mixer_ || !(seconds > 0) || !std::isfinite(seconds)) return;
  elapsed_ += seconds;
  // Everything rendered now is the sound up to this moment.
  const int64_t at = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
  // Whole frames from the total elapsed time, so rounding never drifts.
  const int64_t target = std::llround(elapsed_ * mixer_->outputRate());
  while (rendered_ < target) {
    int n = static_cast<int>(std::min<int64_t>(kOutputBufferFrames, target - rendered_));
    mixer_->Render(buffer_.data(), n, at);
    OnBlock(buffer_.data(), n);
    rendered_ += n;
  }
}

}  // namespace engine
