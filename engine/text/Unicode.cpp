/*
 * Wraps utf8proc in two ways. Case mapping runs code point by code point through MapEach, while
 * the normal forms go through Normalise, which handles the whole text at once because composing
 * and decomposing change the number of code points.
 */
#include "engine/text/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

// The output can differ in byte length from the input, since a mapped code point may need more or
// fewer bytes; the reserve is only a first estimate.
template <class Map>
std::string MapEach(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  utf8::ForEach(s, [&](char32_t cp, std::size_t, std::size_t) {
    utf8::Append(out, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(cp))));
  });
  return out;
}

}  // namespace

std::string ToLower(std::string_view s) {
  return MapEach(s, utf8proc_tolower);
}

std::string ToUpper(std::string_view s) {
  return MapEach(s, utf8proc_toupper);
}

namespace {

std::string Normalise(std::string_view s, int options) {
  if (s.empty()) return {};
  // utf8proc_map reports an error on invalid UTF-8, so bad bytes are replaced beforehand. The
  // cleaned copy also serves as the result if the call fails.
  std::string clean = utf8::Sanitize(s);
  utf8proc_uint8_t* out = nullptr;
  utf8proc_ssize_t n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()),
                                    static_cast<utf8proc_ssize_t>(clean.size()), &out,
                                    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | options));
  if (n < 0) {
    Log::Warning(std::string("Text normalisation failed: ") + utf8proc_errmsg(n));
    return clean;
  }
  std::string result(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
  // utf8proc allocates the result with malloc and leaves it to the caller, hence free after the
  // copy.
  std::free(out);
  return result;
}

}  // namespace

std::string ToNfd(std::string_view s) {
  return Normalise(s, UTF8PROC_DECOMPOSE);
}

std::string ToNfc(std::string_view s) {
  return Normalise(s, UTF8PROC_COMPOSE);
}

bool IsCombiningDiacritic(char32_t cp) {
  return cp >= 0x300 && cp <= 0x36F;
}

}  // namespace engine::text
