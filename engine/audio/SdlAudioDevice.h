#pragma once
// The window build's output: SDL pulls float stereo at 48 kHz from the mixer in its callback.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  explicit SdlAudioDevice(int bufferFrames = kOutputBufferFrames) : bufferFrames_(bufferFrames) {}
  ~SdlAudioDevice() override { Stop(); }
  bool Start(Mixer* mixer) override;
  void Stop() override;
  bool realtime() const override { return true; }
  std::string name() const override;
  int bufferFrames() const { return obtainedFrames_; }
  // The obtained buffer times the periods queued behind the one playing.
  double outputLatency() const override { return latency_; }
  // Periods SDL's back-ends keep queued at the hardware (double buffering).
  static constexpr int kQueuedPeriods = 2;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  int bufferFrames_;
  int obtainedFrames_ = 0;
  double latency_ = 0;
  Mixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace engine
