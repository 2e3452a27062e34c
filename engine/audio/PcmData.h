#pragma once
// Decoded audio: interleaved samples at the clip's own rate, held either as
// floats in -1..1 or, for clips kept resident (songs, music), as 16-bit
// integers at half the memory.
#include <cstdint>
#include <vector>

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
  int channels = 0;                // 1 or 2
  int rate = 0;                    // frames per second

  bool is16() const { return !samples16.empty(); }
  size_t values() const { return is16() ? samples16.size() : samples.size(); }
  int64_t frames() const { return channels > 0 ? static_cast<int64_t>(values()) / channels : 0; }
  bool empty() const { return frames() == 0; }
  // Sample i (interleaved index) as a float, whichever way it is held.
  float At(size_t i) const { return is16() ? samples16[i] * (1.0f / 32768.0f) : samples[i]; }
  size_t bytes() const { return samples.size() * sizeof(float) + samples16.size() * 2; }
};

}  // namespace engine
