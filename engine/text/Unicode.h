#pragma once
// Case mapping and normalisation through utf8proc (simple, culture-free
// mappings, one code point to one code point).
#include <string>
#include <string_view>

namespace engine::text {

std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// Canonical decomposition (normalisation form D); bad bytes become U+FFFD first.
std::string ToNfd(std::string_view s);
// Canonical composition (normalisation form C): one code point per accented letter where
// Unicode has one; bad bytes become U+FFFD first.
std::string ToNfc(std::string_view s);
// U+0300..U+036F, the Combining Diacritical Marks block.
bool IsCombiningDiacritic(char32_t cp);

}  // namespace engine::text
