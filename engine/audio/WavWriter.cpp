/*
 * Writes a 44-byte RIFF/WAVE header followed by 16-bit samples. Open puts down a header whose data
 * size is zero, Write converts and appends samples while counting frames, and Close goes back to
 * offset 0 and rewrites the header from that count. Until Close runs, the sizes in the file are
 * placeholders.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shifting puts the low byte first on every host: 0x01020304 is stored as 04 03 02 01.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Header(uint8_t* h, int rate, int channels, uint32_t dataBytes) {
  std::copy_n("RIFF", 4, h);
  // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data.
  Put32(h + 4, 36 + dataBytes);
  std::copy_n("WAVEfmt ", 8, h + 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, static_cast<uint16_t>(channels));
  Put32(h + 24, static_cast<uint32_t>(rate));
  // Bytes per second: 48000 Hz stereo gives 48000 * 2 * 2 = 192000.
  Put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
  Put16(h + 32, static_cast<uint16_t>(channels * 2));
  Put16(h + 34, 16);
  std::copy_n("data", 4, h + 36);
  Put32(h + 40, dataBytes);
}

}  // namespace

WavWriter::~WavWriter() {
  Close();
}

bool WavWriter::Open(const std::string& path, int rate, int channels) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  rate_ = rate;
  channels_ = channels;
  frames_ = 0;
  uint8_t h[44];
  Header(h, rate, channels, 0);
  return std::fwrite(h, 1, sizeof(h), file_) == sizeof(h);
}

void WavWriter::Write(const float* samples, int64_t frames) {
  if (!file_ || frames <= 0) return;
  int16_t chunk[1024];
  int64_t values = frames * channels_;
  for (int64_t i = 0; i < values;) {
    // Counted in values, not frames: 1000 frames of 3 channels go out as 1024, 1024 and 952.
    int n = static_cast<int>(std::min<int64_t>(1024, values - i));
    for (int k = 0; k < n; ++k) {
      float v = std::clamp(samples[i + k], -1.0f, 1.0f);
      chunk[k] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    std::fwrite(chunk, sizeof(int16_t), n, file_);
    i += n;
  }
  frames_ += frames;
}

bool WavWriter::Close() {
  if (!file_) return false;
  uint8_t h[44];
  Header(h, rate_, channels_, static_cast<uint32_t>(frames_ * channels_ * 2));
  bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof(h), file_) == sizeof(h);
  // fclose stands first so that it runs even when the seek or write failed.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

bool WavWriter::WriteFile(const std::string& path, const float* samples, int64_t frames, int rate,
                          int channels) {
  WavWriter w;
  if (!w.Open(path, rate, channels)) return false;
  w.Write(samples, frames);
  return w.Close();
}

}  // namespace engine
