#pragma once
// Streams 16-bit PCM to a .wav file; the header sizes are filled in on Close.
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, int rate, int channels);
  // Interleaved floats; values beyond -1..1 are clipped, never wrapped.
  void Write(const float* samples, int64_t frames);
  bool Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }

  // Whole-buffer helper for tests and tools.
  static bool WriteFile(const std::string& path, const float* samples, int64_t frames, int rate,
                        int channels);

 private:
  std::FILE* file_ = nullptr;
  int rate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
};

}  // namespace engine
