#pragma once
// UTF-8 helpers. Invalid input never stops them: a bad byte reads as U+FFFD
// and counts as one character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it (one byte for a bad sequence).
char32_t DecodeNext(std::string_view s, std::size_t& pos);
void Append(std::string& out, char32_t cp);
std::string Encode(char32_t cp);

std::vector<char32_t> CodePoints(std::string_view s);
std::string FromCodePoints(const std::vector<char32_t>& cps);

// Calls fn(code point, byte offset, byte length) for each character.
template <class Fn>
void ForEach(std::string_view s, Fn&& fn) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t start = pos;
    char32_t cp = DecodeNext(s, pos);
    fn(cp, start, pos - start);
  }
}

std::size_t Length(std::string_view s);
// Characters [start, start + count) as bytes; clamps to the text.
std::string Substring(std::string_view s, std::size_t start,
                      std::size_t count = std::string_view::npos);
// At most `maxChars` characters: a longer text is cut at a character's edge and ends
// in "…" (counted among them). Reads no further than the cut.
std::string Clip(std::string_view s, std::size_t maxChars);
bool IsValid(std::string_view s);
// The text with every bad sequence replaced by U+FFFD.
std::string Sanitize(std::string_view s);

}  // namespace engine::utf8
