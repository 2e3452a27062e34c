// Any bytes through the WAV decoder's public entry point.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "engine/audio/AudioDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  engine::DecodeResult r = engine::DecodeWav(data, size);
  (void)r;
  return 0;
}
