/*
 * Everything that reads text here steps through DecodeNext, directly or via ForEach, so all
 * helpers agree on what one character is: one code point, or one bad byte. Everything that builds
 * text from code points goes through Append, which refuses values UTF-8 cannot carry. Positions
 * inside the functions are byte offsets, while the counts callers pass are characters.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

// Needs pos < s.size(), as the first byte is read unchecked. The lead byte gives the number of
// continuation bytes and the first bits, and each continuation adds six more: E2 82 AC starts as
// 2, becomes 0x82, then 0x20AC.
char32_t DecodeNext(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra;
  char32_t cp;
  char32_t min;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII; leads above F4
  // would exceed U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so decoding resumes at the very next byte and a valid
      // character after a cut-off sequence survives. E2 82 at the end of a text yields two
      // replacements.
      ++pos;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  // Catches what the lead byte alone cannot: overlong forms such as E0 80 80, surrogates such as
  // ED A0 80, and F4 90 80 80, which lies past the last code point.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += extra + 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  // Surrogates and out-of-range values become U+FFFD, so the output stays valid UTF-8 whatever the
  // caller passes.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Encode(char32_t cp) {
  std::string out;
  Append(out, cp);
  return out;
}

std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  ForEach(s, [&](char32_t cp, std::size_t, std::size_t) { out.push_back(cp); });
  return out;
}

std::string FromCodePoints(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) Append(out, cp);
  return out;
}

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  ForEach(s, [&](char32_t, std::size_t, std::size_t) { ++n; });
  return n;
}

std::string Clip(std::string_view s, std::size_t maxChars) {
  if (maxChars == 0) return {};
  std::size_t pos = 0;
  std::size_t keep = 0;  // bytes of the first maxChars - 1 characters
  for (std::size_t n = 0; pos < s.size(); ++n) {
    // The cut leaves room for the ellipsis. With maxChars 3, "abcd" keeps two bytes and gives
    // "ab…", while "abc" ends the loop first and is returned whole.
    if (n == maxChars - 1) keep = pos;
    if (n == maxChars) return std::string(s.substr(0, keep)) + "\u2026";
    DecodeNext(s, pos);
  }
  return std::string(s);
}

std::string Substring(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t index = 0;
  std::size_t from = s.size();
  std::size_t to = s.size();
  bool started = false;
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (index == start) {
      from = pos;
      started = true;
    }
    if (started && count != std::string_view::npos && index == start + count) {
      to = pos;
      break;
    }
    DecodeNext(s, pos);
    ++index;
  }
  // A start at or past the end never sets started, and gives an empty text.
  if (!started) return {};
  return std::string(s.substr(from, to - from));
}

bool IsValid(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t before = pos;
    char32_t cp = DecodeNext(s, pos);
    // A real U+FFFD is three bytes long; a one-byte step with it marks a bad sequence.
    if (cp == kReplacement && pos - before == 1) return false;
  }
  return true;
}

std::string Sanitize(std::string_view s) {
  if (IsValid(s)) return std::string(s);
  std::string out;
  // Each bad byte grows to three, so the text may outgrow its input; the extra room covers four of
  // them.
  out.reserve(s.size() + 8);
  ForEach(s, [&](char32_t cp, std::size_t, std::size_t) { Append(out, cp); });
  return out;
}

}  // namespace engine::utf8
