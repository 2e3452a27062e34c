#pragma once
// Decoded audio: interleaved samples at the clip's own rate, held as floats in -1..1, as
// 16-bit integers at half the memory (clips kept resident), or streamed (songs).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/PcmStream.h"

namespace engine {

// What every output device plays: float stereo at 48 kHz in small buffers.
inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;
inline constexpr int kOutputBufferFrames = 256;

// The longest clip a decoder accepts; anything longer is a damaged or hostile file.
inline constexpr double kMaxClipSeconds = 20 * 60;

enum class SampleFormat { Float32, Int16 };

struct PcmData {
  std::vector<float> samples;      // frames * channels values (Float32)
  std::vector<int16_t> samples16;  // frames * channels values (Int16)
  // Or neither: a long track decoded block by block as it plays.
  std::shared_ptr<PcmStream> stream;
  int channels = 0;  // 1 or 2
  int rate = 0;      // frames per second

  bool is16() const { return !samples16.empty(); }
  size_t values() const { return is16() ? samples16.size() : samples.size(); }
  int64_t frames() const {
    if (stream) return stream->frames();
    return channels > 0 ? static_cast<int64_t>(values()) / channels : 0;
  }
  bool empty() const { return frames() == 0; }
  // Sample i (interleaved index) as a float, whichever way it is held.
  float At(size_t i) const { return is16() ? samples16[i] * (1.0f / 32768.0f) : samples[i]; }
  size_t bytes() const {
    return samples.size() * sizeof(float) + samples16.size() * 2 +
           (stream ? stream->compressedBytes() : 0);
  }
};

}  // namespace engine
