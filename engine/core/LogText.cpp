/*
 * Walks the text from the front and copies, escapes or replaces one piece at a time.
 * SequenceLength decides whether the next bytes form a valid character.
 */
#include "engine/core/LogText.h"

#include <cstdint>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when there is none.
std::size_t SequenceLength(std::string_view s) {
  // `s` must not be empty; LogSafeText's loop condition sees to that.
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t len = 0;
  std::uint32_t min = 0;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF)
    len = 2, min = 0x80;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    len = 3, min = 0x800;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    len = 4, min = 0x10000;
  else
    return 0;
  if (s.size() < len) return 0;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
  // decodes to 0x20AC.
  std::uint32_t cp = b0 & (0x7F >> len);
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string LogSafeText(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c < 0x20 || c == 0x7F) {
      switch (c) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
      }
      text.remove_prefix(1);
      continue;
    }
    std::size_t len = SequenceLength(text);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so a valid character right after a bad byte survives.
      text.remove_prefix(1);
      continue;
    }
    out.append(text.substr(0, len));
    text.remove_prefix(len);
  }
  return out;
}

}  // namespace engine
