/*
 * Expands a pattern in one left-to-right pass, copying characters and replacing numbered
 * placeholders. Inserted arguments are not scanned again, so braces inside them stay literal.
 */
#include "engine/text/Format.h"

#include <vector>

namespace engine::text {

std::string FormatList(std::string_view pattern, std::initializer_list<std::string> args) {
  std::vector<const std::string*> list;
  for (const std::string& a : args) list.push_back(&a);
  std::string out;
  out.reserve(pattern.size() + 16);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are taken before placeholders: "{{0}}" gives "{0}", not the first argument in
    // braces.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t close = pattern.find('}', i);
      std::size_t index = 0;
      bool number = close != std::string_view::npos && close > i + 1;
      for (std::size_t j = i + 1; number && j < close; ++j) {
        // The cap is tested before each multiplication, so a long run of digits cannot overflow
        // index.
        if (pattern[j] < '0' || pattern[j] > '9' || index > 1000)
          number = false;
        else
          index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
      }
      if (number && index < list.size()) {
        out += *list[index];
        i = close;
        continue;
      }
    }
    // An unusable placeholder such as "{}" or "{x}" loses nothing: its brace is copied here and
    // the rest follows as plain text.
    out += c;
  }
  return out;
}

}  // namespace engine::text
