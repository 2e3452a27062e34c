#pragma once
// Case-insensitive checks for ASCII keywords in outside text (schemes, file names).
#include <cctype>
#include <string_view>

namespace engine {

// True when `text` starts with `lowerPrefix`, letters compared without case; the prefix is
// given in lower case.
inline bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
  return true;
}

}  // namespace engine
