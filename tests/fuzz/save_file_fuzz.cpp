// Any bytes as a save file; whatever decodes must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLog.h"
#include "engine/storage/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto items = engine::SaveFile::Decode(bytes);
  if (items) {
    auto again = engine::SaveFile::Encode(*items);
    if (!again || *again != bytes) __builtin_trap();
  }
  return 0;
}
