#pragma once
// The small rich-text markup labels use: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
// plus <b>, <i>, <size=N> which are accepted and drawn plainly. Anything else is literal text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichToken {
  enum class Kind { Text, OpenColor, CloseColor, OtherTag };
  Kind kind = Kind::Text;
  std::string_view text;  // the exact bytes (a tag includes its angle brackets)
  Color color;            // for OpenColor
};

// Splits into tags and text; text tokens are one UTF-8 character each.
std::vector<RichToken> TokenizeRichText(std::string_view text);

struct TextRun {
  std::string text;
  Color color;
};

// Visible text split by colour, with `base` outside any colour tag.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// Visible text only.
std::string StripRichText(std::string_view text);
// "#RRGGBB" / "#RRGGBBAA"; empty on anything else.
std::optional<Color> ParseHexColor(std::string_view hex);

// Byte length of the UTF-8 character starting at s[0] (1 for a stray byte).
std::size_t Utf8CharLength(std::string_view s);

}  // namespace engine
