/*
 * Makes audio input for tests in memory, starting from interleaved float samples that can be
 * packed as WAV or encoded as MP3. The resulting bytes can go straight to a decoder or be written
 * to a file first. The sample buffer does not carry its channel count or rate, so a caller must
 * pass the same values to the generator and to the encoder.
 */
#pragma once
// Small sound fixtures made by the tests: sines, wav bytes, mp3 bytes (libmp3lame,
// loaded at run time so test and bench programs need no extra link step).
#include <dlfcn.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace vktest {

inline std::vector<float> Sine(double seconds, double hz, int rate, int channels, float amp) {
  // Rounding keeps the frame count exact where the product falls just below a whole number; plain
  // truncation would then lose a frame.
  size_t frames = static_cast<size_t>(std::llround(seconds * rate));
  std::vector<float> out(frames * channels);
  for (size_t f = 0; f < frames; ++f) {
    float v = amp * static_cast<float>(std::sin(2 * M_PI * hz * f / rate));
    for (int c = 0; c < channels; ++c) out[f * channels + c] = v;
  }
  return out;
}

// RIFF/WAVE bytes. format 1 = integer PCM (bits 8/16/24/32), 3 = float (bits 32).
inline std::vector<uint8_t> WavBytes(const std::vector<float>& samples, int channels, int rate,
                                     int bits = 16, int format = 1) {
  // Writes the low n bytes, lowest first, as WAV requires. Negative samples arrive as two's
  // complement, so -1 in 16 bits becomes FF FF.
  auto put = [](std::vector<uint8_t>& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  int bytesPer = bits / 8;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * bytesPer);
  std::vector<uint8_t> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk header make 36.
  put(b, 36 + dataBytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(b, 16, 4);
  put(b, format, 2);
  put(b, channels, 2);
  put(b, rate, 4);
  // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
  put(b, rate * channels * bytesPer, 4);
  put(b, channels * bytesPer, 2);
  put(b, bits, 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(b, dataBytes, 4);
  for (float s : samples) {
    if (format == 3) {
      // Float samples keep their exact bit pattern and are not clamped, so values beyond 1
      // survive.
      uint32_t u;
      std::memcpy(&u, &s, 4);
      put(b, u, 4);
      continue;
    }
    double c = std::clamp(static_cast<double>(s), -1.0, 1.0);
    switch (bits) {
      case 8:
        // 8-bit WAV is unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and 255.
        b.push_back(static_cast<uint8_t>(std::lround(c * 127) + 128));
        break;
      case 16:
        put(b, static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 32767))), 2);
        break;
      case 24:
        put(b, static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 8388607))), 3);
        break;
      default:
        put(b, static_cast<uint32_t>(static_cast<int32_t>(std::lround(c * 2147483647.0))), 4);
    }
  }
  return b;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Encodes interleaved floats to a CBR mp3 with the LAME tag (encoder delay and padding),
// so a gapless decoder gives back exactly the input length. Empty on failure.
inline std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int channels, int rate,
                                      int kbps = 128) {
  // The library is opened once per process and stays loaded. A failed open is remembered too, so
  // later calls also return empty.
  static void* lib = dlopen("libmp3lame.so.0", RTLD_NOW);
  if (!lib) return {};
// Declares a local pointer such as lame_init_p, typed from the header's declaration, so calls are
// still checked by the compiler.
#define VK_LAME(fn) auto fn##_p = reinterpret_cast<decltype(&fn)>(dlsym(lib, #fn))
  VK_LAME(lame_init);
  VK_LAME(lame_set_in_samplerate);
  VK_LAME(lame_set_out_samplerate);
  VK_LAME(lame_set_num_channels);
  VK_LAME(lame_set_mode);
  VK_LAME(lame_set_brate);
  VK_LAME(lame_set_quality);
  VK_LAME(lame_set_bWriteVbrTag);
  VK_LAME(lame_set_write_id3tag_automatic);
  VK_LAME(lame_init_params);
  VK_LAME(lame_encode_buffer_interleaved_ieee_float);
  VK_LAME(lame_encode_buffer_ieee_float);
  VK_LAME(lame_encode_flush);
  VK_LAME(lame_get_lametag_frame);
  VK_LAME(lame_close);
#undef VK_LAME
  lame_t gf = lame_init_p();
  if (!gf) return {};
  lame_set_in_samplerate_p(gf, rate);
  lame_set_out_samplerate_p(gf, rate);
  lame_set_num_channels_p(gf, channels);
  lame_set_mode_p(gf, channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate_p(gf, kbps);
  lame_set_quality_p(gf, 5);
  lame_set_bWriteVbrTag_p(gf, 1);
  lame_set_write_id3tag_automatic_p(gf, 0);
  if (lame_init_params_p(gf) < 0) {
    lame_close_p(gf);
    return {};
  }
  int frames = static_cast<int>(samples.size() / channels);
  // LAME's worst case is 1.25 bytes per sample plus 7200; the buffer is twice that, which leaves
  // room for the flush.
  std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200) * 2);
  // Mono goes through the planar call, with null for the right channel.
  int n = channels == 2 ? lame_encode_buffer_interleaved_ieee_float_p(gf, samples.data(), frames,
                                                                      out.data(), out.size())
                        : lame_encode_buffer_ieee_float_p(gf, samples.data(), nullptr, frames,
                                                          out.data(), out.size());
  if (n < 0) {
    lame_close_p(gf);
    return {};
  }
  int m = lame_encode_flush_p(gf, out.data() + n, static_cast<int>(out.size()) - n);
  out.resize(n + std::max(m, 0));
  // The first frame is a placeholder for the tag; write the final one over it.
  uint8_t tag[4096];
  // The tag can be fetched only after the flush, when the final padding is known.
  size_t tagBytes = lame_get_lametag_frame_p(gf, tag, sizeof(tag));
  if (tagBytes > 0 && tagBytes <= out.size()) std::memcpy(out.data(), tag, tagBytes);
  lame_close_p(gf);
  return out;
}

}  // namespace vktest
