/*
 * Turns a stereo float buffer into a complete mp3 held in a string, using LAME. The encoder is set
 * up, fed in chunks, flushed, and then asked for its tag frame, which overwrites the start of the
 * output. That order matters: the tag describes the finished stream, and the encoder must still be
 * open to supply it.
 */
#include "tools/content/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vkc {

std::string EncodeMp3(const StereoBuffer& buf, int kbps) {
  lame_global_flags* gf = lame_init();
  if (!gf) return {};
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_num_channels(gf, 2);
  lame_set_mode(gf, JOINT_STEREO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return {};
  }
  std::string out;
  const size_t chunk = 8192;
  // LAME's worst case is 1.25 times the samples plus 7200 bytes, so 8192 samples need 10240 + 7200
  // = 17440.
  std::vector<unsigned char> mp3(chunk * 5 / 4 + 7200);
  for (size_t pos = 0; pos < buf.frames(); pos += chunk) {
    int n = static_cast<int>(std::min(chunk, buf.frames() - pos));
    int written = lame_encode_buffer_ieee_float(gf, buf.left.data() + pos, buf.right.data() + pos,
                                                n, mp3.data(), static_cast<int>(mp3.size()));
    if (written < 0) {
      lame_close(gf);
      return {};
    }
    out.append(reinterpret_cast<char*>(mp3.data()), static_cast<size_t>(written));
  }
  int written = lame_encode_flush(gf, mp3.data(), static_cast<int>(mp3.size()));
  if (written > 0) out.append(reinterpret_cast<char*>(mp3.data()), static_cast<size_t>(written));
  // The first frame was a placeholder: fill in the tag with delay and padding now.
  std::vector<unsigned char> tag(8192);
  size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
  // The copy replaces bytes already in place, so the stream keeps its length.
  if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag.data(), tagSize);
  lame_close(gf);
  return out;
}

}  // namespace vkc
