#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace engine::text {
namespace {

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
std::string Shortest(T value) {
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  if (value == 0) return "0";  // also for -0: "-0ms" is no text for a player
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, res.ptr);
  for (char& c : out)
    if (c == 'e') c = 'E';
  return out;
}

}  // namespace

std::string FormatThousands(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  double rounded = std::round(value);  // half away from zero
  if (rounded == 0) return "0";
  // Digits of the rounded value in scientific form, then widened: exact for
  // every magnitude without going through a fixed-size integer.
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  std::size_t e = sci.find('e');
  int exponent = std::stoi(sci.substr(e + 1));
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  std::size_t width = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() < width) digits.append(width - digits.size(), '0');
  std::string out = rounded < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FormatBool(bool value) {
  return value ? "True" : "False";
}

std::string FormatFloat(float value) {
  return Shortest(value);
}

std::string FormatDouble(double value) {
  return Shortest(value);
}

}  // namespace engine::text
