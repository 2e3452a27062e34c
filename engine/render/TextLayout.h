#pragma once
// Places the characters of a (rich) text line by line, without drawing: labels use it to
// measure themselves and the renderer to draw them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class FontLibrary;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  float maxWidth = 0;  // wrap at spaces beyond this many pixels; 0 = no wrapping
  float lineSpacing = 1;
  // Off: tags are drawn as the literal text they are (names that come from outside).
  bool richText = true;
};

struct PlacedGlyph {
  char32_t codepoint = 0;
  float x = 0, y = 0;  // pen position: left edge, top of the line, pixels
  Color color;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
  float height = 0;
  int lineCount = 0;
  int pixelSize = 0;
};

// Rich-text tags are applied, combining marks composed (NFC) first.
TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style);

// Decodes UTF-8; invalid bytes become U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
