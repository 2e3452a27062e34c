#pragma once
// A capture device that behaves like a sound card: a thread pulls one buffer per
// buffer period from the mixer, as the hardware would, and the output leaves through
// a simulated queue of `periods` buffers. What leaves is written to a .wav (optional)
// and kept in memory, so measurements can compare the song clock with what is heard.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class RealtimeCaptureDevice : public AudioDevice {
 public:
  // bufferFrames and periods as the real device obtained them; an empty path writes no file.
  RealtimeCaptureDevice(int bufferFrames, int periods, std::string wavPath = "");
  ~RealtimeCaptureDevice() override;
  bool Start(Mixer* mixer) override;
  void Stop() override;
  bool realtime() const override { return true; }
  std::string name() const override { return "capture-realtime"; }
  double outputLatency() const override;

  // Output frame leaving the device at steadyNs (negative before the first one).
  double FrameLeavingAt(int64_t steadyNs) const;
  // Left channel of everything rendered so far.
  std::vector<float> Captured() const;

 private:
  void Run();
  int bufferFrames_, periods_;
  std::string path_;
  WavWriter writer_;
  Mixer* mixer_ = nullptr;
  int rate_ = 0;
  std::atomic<bool> running_{false};
  std::thread thread_;
  int64_t startNs_ = 0;
  mutable std::mutex keptMutex_;
  std::vector<float> kept_;
};

}  // namespace engine
