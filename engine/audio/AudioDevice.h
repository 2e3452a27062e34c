#pragma once
// Where mixed sound goes. A real-time device pulls from the mixer on its own
// thread; a manual device renders exactly as much as the frame clock advanced.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Start(Mixer* mixer) = 0;
  virtual void Stop() = 0;
  // True when output follows a hardware clock (positions are then interpolated).
  virtual bool realtime() const = 0;
  // Manual devices render `seconds` more output; real-time devices ignore it.
  virtual void Advance(double seconds) { (void)seconds; }
  virtual std::string name() const = 0;
  // Seconds between a sample being mixed and it being heard: the samples already queued
  // in the device ahead of it. 0 for devices that only render (null, capture to a file).
  virtual double outputLatency() const { return 0; }
};

// Renders on the caller's thread in buffer-sized blocks, keeping an exact frame count.
class ManualAudioDevice : public AudioDevice {
 public:
  bool Start(Mixer* mixer) override;
  void Stop() override;
  bool realtime() const override { return false; }
  void Advance(double seconds) override;
  // Output frames rendered since Start.
  int64_t framesRendered() const { return rendered_; }

 protected:
  virtual void OnBlock(const float* samples, int frames) {
    (void)samples;
    (void)frames;
  }

 private:
  Mixer* mixer_ = nullptr;
  double elapsed_ = 0;
  int64_t rendered_ = 0;
  std::vector<float> buffer_;
};

// Headless output: the sound is mixed (so positions, loops and ends are exact) and dropped.
class NullAudioDevice : public ManualAudioDevice {
 public:
  std::string name() const override { return "null"; }
};

}  // namespace engine
