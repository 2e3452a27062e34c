#pragma once
// Decoded audio: interleaved float samples in -1..1 at the clip's own rate.
#include <cstdint>
#include <vector>

namespace engine {

// What every output device plays: float stereo at 48 kHz in small buffers.
inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;
inline constexpr int kOutputBufferFrames = 512;

struct PcmData {
  std::vector<float> samples;  // frames * channels values
  int channels = 0;            // 1 or 2
  int rate = 0;                // frames per second

  int64_t frames() const {
    return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
  }
  bool empty() const { return frames() == 0; }
};

}  // namespace engine
