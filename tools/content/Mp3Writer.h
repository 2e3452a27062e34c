#pragma once
// mp3 encoding with libmp3lame: 44.1 kHz stereo, constant bit rate, with the encoder-delay tag
// at the front so gapless decoders start exactly at sample 0 of the rendered music.
#include <string>

#include "tools/content/Synth.h"

namespace vkc {

// Encodes the buffer (values -1..1) into mp3 bytes; empty on encoder failure.
std::string EncodeMp3(const StereoBuffer& buf, int kbps = 128);

}  // namespace vkc
