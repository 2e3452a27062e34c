// RIFF/WAVE reading with every length checked against the buffer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/audio/AudioDecoder.h"

namespace engine {
namespace {

uint32_t U32(const uint8_t* p) {
  // The top byte is cast first because shifting a value of 128 or more by 24 would overflow an
  // int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Expects a format and bit depth that DecodeWav has already accepted: a float that is not 32 bits
// is read as 64, and other unlisted depths as 32-bit integers. Integers scale to -1..1, while
// floats pass through unclamped.
float ReadSample(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return static_cast<float>(d);
  }
  switch (bits) {
    case 8:
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      // The three bytes go to the top of the word so that the shift back down carries the sign: FF
      // FF FF becomes 0xFFFFFF00 and then -1.
      int32_t v = static_cast<int32_t>((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) |
                                       (uint32_t(p[2]) << 24)) >>
                  8;
      return v / 8388608.0f;
    }
    default:
      return static_cast<int32_t>(U32(p)) / 2147483648.0f;
  }
}

int16_t ToInt16(float v) {
  // NaN is the one value unequal to itself; it becomes silence, since clamping would not remove
  // it.
  if (!(v == v)) return 0;
  const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(std::lround(scaled));
}

}  // namespace

DecodeResult DecodeWav(const uint8_t* data, size_t size, SampleFormat sampleFormat) {
  DecodeResult result;
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    result.error = "not a RIFF/WAVE file";
    return result;
  }
  // Chunks are only noted in the loop and converted after it, so fmt may follow data; if one kind
  // appears twice, the last counts.
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* chunk = data + pos;
    size_t length = U32(chunk + 4);
    size_t body = pos + 8;
    // The loop condition guarantees a whole chunk header, so this cannot wrap below zero.
    size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || length > available) {
        result.error = "damaged fmt chunk";
        return result;
      }
      format = U16(data + body);
      channels = U16(data + body + 2);
      rate = U32(data + body + 4);
      bits = U16(data + body + 14);
      // The extensible format keeps its real code in the first two bytes of the sub-format at
      // offset 24, hence the need for 26 bytes.
      if (format == kFormatExtensible && length >= 26) format = U16(data + body + 24);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = data + body;
      sampleBytes = std::min(length, available);  // a cut-off tail keeps what is there
    }
    if (length > available) break;
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    pos = body + length + (length & 1);
  }
  bool supported =
      (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
      (format == kFormatFloat && (bits == 32 || bits == 64));
  if (!supported || channels == 0 || rate == 0 || rate > 384000) {
    result.error = "unsupported wav format";
    return result;
  }
  if (!samples) {
    result.error = "wav has no data chunk";
    return result;
  }
  size_t bytesPerSample = bits / 8;
  size_t frameBytes = bytesPerSample * channels;
  // A partial last frame is dropped: 1003 bytes of 16-bit stereo give 250 frames and leave 3
  // bytes. An empty data chunk gives zero frames and still succeeds.
  size_t frames = sampleBytes / frameBytes;
  // A tiny rate makes a small file last for hours; no sound of the game is that long.
  if (static_cast<double>(frames) / rate > kMaxClipSeconds || rate < 1000) {
    result.error = "wav would play for longer than a song can be";
    return result;
  }
  int outChannels = channels >= 2 ? 2 : 1;  // extra channels beyond stereo are dropped
  PcmData& pcm = result.pcm;
  pcm.rate = static_cast<int>(rate);
  pcm.channels = outChannels;
  const bool wide = sampleFormat == SampleFormat::Float32;
  try {
    if (wide)
      pcm.samples.resize(frames * outChannels);
    else
      pcm.samples16.resize(frames * outChannels);
  } catch (const std::bad_alloc&) {
    result.error = "out of memory decoding wav";
    result.pcm = PcmData{};
    return result;
  }
  for (size_t f = 0; f < frames; ++f) {
    // Steps by the file's full frame size, which is what skips the channels beyond the second.
    const uint8_t* frame = samples + f * frameBytes;
    for (int c = 0; c < outChannels; ++c) {
      const float v = ReadSample(frame + c * bytesPerSample, format, bits);
      if (wide)
        pcm.samples[f * outChannels + c] = v;
      else
        pcm.samples16[f * outChannels + c] = ToInt16(v);
    }
  }
  result.ok = true;
  return result;
}

DecodeResult DecodeAudio(const std::vector<uint8_t>& bytes, SampleFormat format) {
  // Whatever does not begin with RIFF, including input under 12 bytes, goes to the mp3 decoder,
  // which then has to accept or reject it.
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    return DecodeWav(bytes.data(), bytes.size(), format);
  return DecodeMp3(bytes.data(), bytes.size(), format);
}

}  // namespace engine
