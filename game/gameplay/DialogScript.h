#pragma once
// Reading a dialogue text: lines split at line feeds (a CR before the LF is
// dropped), and each counted line read as a leading mark, speaker, ":" and text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialog_script {

// Lines shorter than this (in UTF-16 units, as the texts were authored) are skipped.
inline constexpr int kMinLineLength = 4;
// The speaker code of the player's own character.
inline constexpr const char* kHero = "hero";

struct Line {
  std::string speaker;  // empty when the line has no ":"
  std::string text;
  bool hasSpeaker = true;
  bool isHero() const { return speaker == kHero; }
};

std::vector<std::string> SplitLines(std::string_view text);
// Length in UTF-16 units (a character beyond U+FFFF counts two).
int Utf16Length(std::string_view line);
bool IsCounted(std::string_view line);
// Nothing for a line that does not count; a counted line without ":" reads as
// text without a speaker (logged).
std::optional<Line> Parse(std::string_view line);

}  // namespace dialog_script
