#pragma once
// Headless output that also writes what would be heard to a 16-bit stereo .wav.
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class WavCaptureDevice : public ManualAudioDevice {
 public:
  explicit WavCaptureDevice(std::string path) : path_(std::move(path)) {}
  ~WavCaptureDevice() override { Stop(); }
  bool Start(Mixer* mixer) override;
  // Finishes the file (its header sizes are written here).
  void Stop() override;
  std::string name() const override { return "wav:" + path_; }
  const std::string& path() const { return path_; }

 protected:
  void OnBlock(const float* samples, int frames) override { writer_.Write(samples, frames); }

 private:
  std::string path_;
  WavWriter writer_;
};

}  // namespace engine
