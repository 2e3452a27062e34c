#pragma once
// 16-bit PCM stereo WAV bytes of a buffer (values -1..1, clipped).
#include <string>

#include "tools/content/Synth.h"

namespace vkc {

std::string EncodeWav(const StereoBuffer& buf);

}  // namespace vkc
