/*
 * Turns a dialogue text into speaker and text pairs. SplitLines cuts the text into lines, and
 * Parse drops the short ones, skips the leading mark and splits the rest at its first colon.
 */
#include "game/gameplay/DialogScript.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

namespace dialog_script {

// Empty text gives one empty line, and a final line feed adds an empty last line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? lf : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

int Utf16Length(std::string_view line) {
  int units = 0;
  // One emoji beyond U+FFFF adds 2, an accented letter 1, whatever their UTF-8 byte counts.
  engine::utf8::ForEach(
      line, [&units](char32_t cp, std::size_t, std::size_t) { units += cp > 0xFFFF ? 2 : 1; });
  return units;
}

bool IsCounted(std::string_view line) {
  return Utf16Length(line) >= kMinLineLength;
}

std::optional<Line> Parse(std::string_view line) {
  if (!IsCounted(line)) return std::nullopt;
  // The leading mark is one whole character, never half of one.
  std::size_t pos = 0;
  engine::utf8::DecodeNext(line, pos);
  const std::string_view rest = line.substr(pos);
  Line out;
  // Later colons stay in the text: "-hero:a:b" gives speaker "hero" and text "a:b".
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) {
    engine::Log::Warning("Dialogue line without a speaker: " + std::string(line));
    out.hasSpeaker = false;
    out.text = std::string(rest);
    return out;
  }
  out.speaker = std::string(rest.substr(0, colon));
  out.text = std::string(rest.substr(colon + 1));
  return out;
}

}  // namespace dialog_script
