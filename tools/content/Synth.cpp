/*
 * Renders an arrangement offline by adding notes, sample by sample, into float stereo buffers.
 * Instrumental and vocals come out as two separate buffers of equal length, so they can be mixed
 * frame by frame. Each generator turns its start time into a frame, adds to what is already there
 * and stops at the end of the buffer, so a late note is cut short rather than making the buffer
 * longer. Sums are not limited here and may pass 1; a caller can measure the peak and scale. An
 * arrangement's drum noise starts from a fixed seed, so rendering it again gives the same samples.
 */
#include "tools/content/Synth.h"

#include <algorithm>
#include <cmath>

namespace vkc {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Xorshift generator. A state of 0 would stay 0 for good, hence the replacement seed.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
  float Next() {  // -1 .. 1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

// Rounds to the nearest frame: 0.5 s is frame 22050. Negative times are raised to 0 first, as they
// have no valid unsigned index.
size_t ToFrame(double t) {
  return static_cast<size_t>(std::llround(std::max(0.0, t) * kSampleRate));
}

// PolyBLEP step correction for band-limited saw and square waves.
double PolyBlep(double t, double dt) {
  // t is the phase in 0..1 and dt the phase step per sample; only samples within one step of the
  // jump are changed. At phase 0 the raw saw is -1 and the correction is -1, so Osc returns 0, the
  // middle of the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Osc(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // The square also falls at phase 0.5, so the correction is applied again half a cycle on,
      // with the opposite sign.
      v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return v;
    }
    case Wave::Triangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  }
  return 0;
}

// Linear attack, hold, linear release that ends at `duration`.
float Envelope(double t, double duration, double attack, double release) {
  // Taking the smaller ramp lets attack and release overlap in short notes: with 0.03 s, attack
  // 0.006 and release 0.03 the ramps cross at 0.005 s, so the peak is 0.83.
  if (t < 0 || t >= duration) return 0.f;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::min(1.0, (duration - t) / release) : 1.0;
  return static_cast<float>(std::min(a, r));
}

void PanGains(float pan, float* l, float* r) {
  double angle = (pan + 1) * kPi / 4;
  *l = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  *r = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
}

// Chamberlin state-variable band-pass, used for the vowel formants of the lead.
struct Svf {
  double f = 0, q = 0, low = 0, band = 0;
  // Smaller damping gives a narrower, more resonant band. The state runs on from sample to sample,
  // so a filter must not be shared between notes.
  Svf(double hz, double damping) : f(2 * std::sin(kPi * hz / kSampleRate)), q(damping) {}
  double Band(double in) {
    low += f * band;
    double high = in - low - q * band;
    band += f * high;
    return band;
  }
};

struct Voice {
  double f1, f2;   // formant centres
  float g1, g2;    // formant gains
  double vibrato;  // depth in semitones
  Wave wave;
  float pan;
};

void AddSungNote(StereoBuffer& buf, const LeadNote& n, const Voice& v, double release) {
  const size_t start = ToFrame(n.time);
  // Ending 20 ms early parts the note from the next one; the floor keeps very short notes audible.
  const double dur = std::max(0.03, n.duration - 0.02);
  const size_t len = static_cast<size_t>(dur * kSampleRate);
  const double base = MidiToHz(n.pitch);
  Svf a(v.f1, 0.25), b(v.f2, 0.3);
  float gl, gr;
  PanGains(v.pan, &gl, &gr);
  double phase = 0;
  for (size_t i = 0; i < len && start + i < buf.frames(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Vibrato sets in after 0.15 s from the sine's zero, so the pitch does not jump.
    double vib = t > 0.15 ? v.vibrato * std::sin(2 * kPi * 5.5 * (t - 0.15)) : 0.0;
    double hz = base * std::pow(2.0, vib / 12.0);
    double dt = hz / kSampleRate;
    // Summing phase steps keeps the wave continuous while the pitch moves.
    phase += dt;
    if (phase >= 1) phase -= 1;
    double src = Osc(v.wave, phase, dt);
    double s = v.g1 * a.Band(src) + v.g2 * b.Band(src) + 0.12 * src;
    float env = Envelope(t, dur, 0.006, release);
    float out = static_cast<float>(s) * env * 0.15f;
    buf.left[start + i] += out * gl;
    buf.right[start + i] += out * gr;
  }
}

}  // namespace

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void StereoBuffer::Add(const StereoBuffer& other, float gain) {
  // Frames past the end of the shorter buffer are skipped; this buffer does not grow.
  size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    left[i] += other.left[i] * gain;
    right[i] += other.right[i] * gain;
  }
}

float StereoBuffer::Peak() const {
  float p = 0;
  for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
  return p;
}

void StereoBuffer::Scale(float gain) {
  for (size_t i = 0; i < frames(); ++i) {
    left[i] *= gain;
    right[i] *= gain;
  }
}

void AddTone(StereoBuffer& buf, const ToneSpec& tone) {
  const size_t start = ToFrame(tone.time);
  const size_t len = static_cast<size_t>(tone.duration * kSampleRate);
  float gl, gr;
  PanGains(tone.pan, &gl, &gr);
  double phase = 0;
  for (size_t i = 0; i < len && start + i < buf.frames(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // The glide is exponential, so it moves evenly in musical pitch: 190 to 150 Hz passes 168.8 Hz
    // at half time. It divides by the start frequency, which must not be 0.
    double hz = tone.glideTo > 0
                    ? tone.frequency * std::pow(tone.glideTo / tone.frequency, t / tone.duration)
                    : tone.frequency;
    double dt = hz / kSampleRate;
    phase += dt;
    if (phase >= 1) phase -= 1;
    float env = Envelope(t, tone.duration, tone.attack, tone.release);
    float s = static_cast<float>(Osc(tone.wave, phase, dt)) * env * tone.gain;
    buf.left[start + i] += s * gl;
    buf.right[start + i] += s * gr;
  }
}

void AddNoiseBurst(StereoBuffer& buf, double time, double duration, float gain, double decay,
                   uint32_t seed) {
  Rng rng(seed);
  const size_t start = ToFrame(time);
  const size_t len = static_cast<size_t>(duration * kSampleRate);
  float prev = 0;
  for (size_t i = 0; i < len && start + i < buf.frames(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    float n = rng.Next();
    // Two values in -1..1 can differ by 2, so a burst can reach twice its gain.
    float hp = n - prev;  // first difference: brighter noise
    prev = n;
    float s =
        hp * gain * static_cast<float>(std::exp(-t * decay)) * Envelope(t, duration, 0.001, 0.01);
    buf.left[start + i] += s;
    buf.right[start + i] += s;
  }
}

void AddDrum(StereoBuffer& buf, Drum drum, double time, float velocity, uint32_t seed) {
  const size_t start = ToFrame(time);
  switch (drum) {
    case Drum::Kick: {
      const size_t len = static_cast<size_t>(0.35 * kSampleRate);
      double phase = 0;
      for (size_t i = 0; i < len && start + i < buf.frames(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 168 Hz towards 48 Hz and is near 55 Hz after 0.1 s.
        double hz = 48 + 120 * std::exp(-t * 28);
        phase += hz / kSampleRate;
        float s = static_cast<float>(std::sin(2 * kPi * phase) * std::exp(-t * 8.5)) * 0.9f *
                  velocity * Envelope(t, 0.35, 0.001, 0.02);
        buf.left[start + i] += s;
        buf.right[start + i] += s;
      }
      break;
    }
    case Drum::Snare:
      AddNoiseBurst(buf, time, 0.22, 0.45f * velocity, 16, seed);
      AddTone(buf, {time, 0.12, 190, 0.35f * velocity, Wave::Sine, 0.001, 0.08, 150, 0});
      break;
    case Drum::Hat:
      AddNoiseBurst(buf, time, 0.06, 0.22f * velocity, 70, seed);
      break;
    case Drum::OpenHat:
      AddNoiseBurst(buf, time, 0.25, 0.2f * velocity, 14, seed);
      break;
    case Drum::Crash:
      AddNoiseBurst(buf, time, 1.6, 0.2f * velocity, 2.6, seed);
      break;
  }
}

StereoBuffer RenderInstrumental(const Arrangement& a) {
  StereoBuffer buf(static_cast<size_t>(a.length * kSampleRate));
  uint32_t seed = 12345;
  // The seed moves on with each hit, so repeated hits do not share the same noise.
  for (const auto& d : a.drums) AddDrum(buf, d.drum, d.time, d.velocity, seed += 7919);
  for (const auto& n : a.bass) {
    // Saw bass with a square under it for weight.
    double hz = MidiToHz(n.pitch);
    AddTone(buf, {n.time, n.duration, hz, 0.22f * n.velocity, Wave::Saw, 0.004, 0.03, 0, 0});
    // Half the frequency is one octave down: pitch 45 gives 110 Hz above and 55 Hz here.
    AddTone(buf, {n.time, n.duration, hz / 2, 0.18f * n.velocity, Wave::Sine, 0.004, 0.03, 0, 0});
  }
  for (const auto& n : a.chords) {
    double hz = MidiToHz(n.pitch);
    // Short chords fade over 70% of their length: 0.25 s gets a release of 0.175 s.
    bool stab = n.duration < 0.5;
    double attack = stab ? 0.004 : 0.06;
    double release = stab ? n.duration * 0.7 : 0.2;
    // Two saws about 5 cents above and below the pitch, panned apart, widen the chord; the centred
    // triangle holds the true pitch.
    AddTone(buf, {n.time, n.duration, hz * 1.003, 0.06f * n.velocity, Wave::Saw, attack, release, 0,
                  -0.5f});
    AddTone(buf, {n.time, n.duration, hz * 0.997, 0.06f * n.velocity, Wave::Saw, attack, release, 0,
                  0.5f});
    AddTone(buf,
            {n.time, n.duration, hz, 0.05f * n.velocity, Wave::Triangle, attack, release, 0, 0});
  }
  return buf;
}

StereoBuffer RenderVocals(const Arrangement& a) {
  StereoBuffer buf(static_cast<size_t>(a.length * kSampleRate));
  const Voice opponent{520, 920, 1.0f, 0.6f, 0.35, Wave::Square, -0.15f};
  const Voice player{780, 1250, 1.0f, 0.7f, 0.25, Wave::Saw, 0.15f};
  for (const auto& n : a.lead)
    AddSungNote(buf, n, n.side == Side::Player ? player : opponent, 0.03);
  return buf;
}

}  // namespace vkc
