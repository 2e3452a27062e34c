// Any bytes through the PNG reader, at the file's own size and shrunk as a small screen holds it.
#include <cstddef>
#include <cstdint>

#include "FuzzLog.h"
#include "engine/render/PngDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  auto whole = engine::DecodePng(data, size);
  if (whole) {
    auto half = engine::DecodePng(data, size, (whole->width + 1) / 2, (whole->height + 1) / 2);
    (void)half;
  }
  return 0;
}
