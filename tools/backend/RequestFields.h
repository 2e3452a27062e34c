#pragma once
// The members of a request body that the routes read: its top-level scalars.
// Read in one pass without building a tree, so a body of 100,000 keys costs
// time linear in its size (ordered_json searches its members for every key it
// adds); nested values are skipped, and nesting past a bound is refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace vkbackend {

class RequestFields {
 public:
  static constexpr int kMaxDepth = 64;

  // False when the text is not one JSON object (or nests too deeply).
  bool Read(std::string_view text);

  // A missing member or one of another kind reads as the default.
  bool Bool(const std::string& key, bool def = false) const;
  std::int64_t Int(const std::string& key, std::int64_t def = 0) const;
  std::string String(const std::string& key, const std::string& def = "") const;

 private:
  // Top-level scalars; a repeated key keeps its last value, a nested value reads as null.
  std::unordered_map<std::string, nlohmann::json> members_;
  friend class RequestFieldsSax;
};

}  // namespace vkbackend
