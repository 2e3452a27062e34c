// Any bytes as a request body to the backend: its one-pass reader agrees with a
// whole-tree parse on what the body says, and never fails a body the tree accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/backend/RequestFields.h"

namespace {

int Depth(const nlohmann::json& v) {
  int deepest = 0;
  if (v.is_structured())
    for (const auto& item : v) deepest = std::max(deepest, Depth(item));
  return v.is_structured() ? deepest + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vkbackend::RequestFields fields;
  const bool read = fields.Read(text);
  // The tree is only built for bodies shallow enough to walk.
  if (size > 4096) return 0;
  const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
  const bool accepted = !tree.is_discarded() && tree.is_object();
  if (read && !accepted) __builtin_trap();
  if (!accepted) return 0;
  if (!read) {
    if (Depth(tree) <= vkbackend::RequestFields::kMaxDepth) __builtin_trap();
    return 0;
  }
  for (const auto& [key, value] : tree.items()) {
    if (value.is_string() && fields.String(key, "\x01") != value.get<std::string>())
      __builtin_trap();
    if (value.is_boolean() && fields.Bool(key, !value.get<bool>()) != value.get<bool>())
      __builtin_trap();
    if (value.is_structured() && fields.String(key, "\x01") != "\x01") __builtin_trap();
    // What nested objects hold is not a member of the body.
    if (value.is_object())
      for (const auto& [inner, innerValue] : value.items())
        if (!tree.contains(inner) &&
            (fields.String(inner, "\x01") != "\x01" || fields.Int(inner, -7) != -7 ||
             fields.Bool(inner, true) != true))
          __builtin_trap();
  }
  return 0;
}
