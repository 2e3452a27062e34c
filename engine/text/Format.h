#pragma once
// "{0} of {1}" placeholders filled with texts; "{{" and "}}" stand for braces.
// A placeholder without an argument is kept as written.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/NumberFormat.h"

namespace engine::text {

std::string FormatList(std::string_view pattern, std::initializer_list<std::string> args);

inline std::string ToText(std::string s) {
  return s;
}
inline std::string ToText(std::string_view s) {
  return std::string(s);
}
inline std::string ToText(const char* s) {
  return s ? s : "";
}
inline std::string ToText(bool v) {
  return FormatBool(v);
}
inline std::string ToText(float v) {
  return FormatFloat(v);
}
inline std::string ToText(double v) {
  return FormatDouble(v);
}
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
std::string ToText(T v) {
  return std::to_string(v);
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatList(pattern, {ToText(args)...});
}

}  // namespace engine::text
