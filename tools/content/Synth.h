#pragma once
// A small synthesiser of our own: drums, bass, chords and a sung lead line, rendered offline
// into float stereo buffers.
#include <cstdint>
#include <vector>

#include "tools/content/Score.h"

namespace vkc {

constexpr int kSampleRate = 44100;

struct StereoBuffer {
  std::vector<float> left, right;
  explicit StereoBuffer(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  size_t frames() const { return left.size(); }
  void Add(const StereoBuffer& other, float gain = 1.f);
  float Peak() const;
  void Scale(float gain);
};

// Drums, bass and chords.
StereoBuffer RenderInstrumental(const Arrangement& a);
// The lead line: the opponent's and the player's parts in two voices.
StereoBuffer RenderVocals(const Arrangement& a);

// Building blocks, also used for the short sound effects.
enum class Wave { Sine, Saw, Square, Triangle };
struct ToneSpec {
  double time = 0, duration = 0.1;
  double frequency = 440;
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  double attack = 0.005, release = 0.05;
  double glideTo = 0;  // end frequency for a pitch sweep, 0 = none
  float pan = 0;       // -1 left .. 1 right
};
void AddTone(StereoBuffer& buf, const ToneSpec& tone);
void AddDrum(StereoBuffer& buf, Drum drum, double time, float velocity, uint32_t seed);
void AddNoiseBurst(StereoBuffer& buf, double time, double duration, float gain, double decay,
                   uint32_t seed);

double MidiToHz(double midi);

}  // namespace vkc
