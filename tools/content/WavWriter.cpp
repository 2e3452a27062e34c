/*
 * Builds a whole WAV file in memory: a 44-byte header, then left and right samples in turn.
 */
#include "tools/content/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vkc {
namespace {

// Low byte first, as WAV requires, whatever the machine's byte order.
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xffff));
  Put16(s, static_cast<uint16_t>(v >> 16));
}
// Clamping first prevents wrap-around: 1.5 becomes 32767, not a negative sample.
int16_t ToPcm(float v) {
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

}  // namespace

std::string EncodeWav(const StereoBuffer& buf) {
  const uint32_t dataBytes = static_cast<uint32_t>(buf.frames() * 4);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 2);
  Put32(s, kSampleRate);
  Put32(s, kSampleRate * 4);
  Put16(s, 4);
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (size_t i = 0; i < buf.frames(); ++i) {
    Put16(s, static_cast<uint16_t>(ToPcm(buf.left[i])));
    Put16(s, static_cast<uint16_t>(ToPcm(buf.right[i])));
  }
  return s;
}

}  // namespace vkc
