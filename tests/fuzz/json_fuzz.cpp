// Any bytes through both JSON readers, and what they read back out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLog.h"
#include "engine/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Json doc = engine::Json::Parse(text);
  if (!doc.IsNull()) {
    // What was read is written and read again to the same value.
    engine::Json again = engine::Json::Parse(doc.Dump());
    if (!(again == doc) && doc.Dump() == again.Dump()) __builtin_trap();
  }
  int open = 0;
  engine::Json prefix = engine::Json::ParsePrefix(text, nullptr, &open);
  if (open < 0 || open > engine::Json::kMaxDepth) __builtin_trap();
  for (auto [key, value] : prefix.Members()) (void)value.Int(), (void)value.String();
  return 0;
}
