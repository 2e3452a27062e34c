/*
 * Turns a string into placed glyphs. The text is split into coloured runs, composed, decoded to
 * code points and measured into one flat glyph list, while lines are kept as index ranges over it.
 * Wrapping happens as glyphs arrive; alignment waits until the widest line is known.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <utf8proc.h>

#include <cstdlib>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
  while (left > 0) {
    utf8proc_int32_t cp = 0;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
    // Skipping a single byte after an error keeps the loop moving and lets decoding pick up at the
    // next valid character.
    if (n <= 0) {
      cp = 0xFFFD;
      n = 1;
    }
    out.push_back(static_cast<char32_t>(cp));
    p += n;
    left -= n;
  }
  return out;
}

namespace {

std::string Compose(const std::string& s) {
  // Pure ASCII has nothing to compose, so it skips the library call and its allocation.
  bool ascii = true;
  for (unsigned char c : s) ascii = ascii && c < 0x80;
  if (ascii) return s;
  utf8proc_uint8_t* out = nullptr;
  const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(s.data()),
                              static_cast<utf8proc_ssize_t>(s.size()), &out,
                              static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  if (n < 0 || !out) return s;  // invalid UTF-8: decoding replaces bad bytes later
  std::string composed(reinterpret_cast<char*>(out), static_cast<size_t>(n));
  // utf8proc_map allocates its result with malloc, so the buffer is released with free once
  // copied.
  std::free(out);
  return composed;
}

struct Pending {
  char32_t cp;
  float advance;
  Color color;
};

// One line of the flat glyph list, with what wrapping needs kept as it grows, so
// each glyph costs the same however long its line or word is.
struct Line {
  size_t begin = 0, end = 0;  // glyph range [begin, end)
  float width = 0;
  size_t lastSpace = 0;       // 0: none that may break (a line never breaks at its first glyph)
  float widthAfterSpace = 0;  // of the glyphs after lastSpace
};

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
  TextLayout layout;
  layout.pixelSize = style.pixelSize;
  TTF_Font* font = fonts.Get(style.pixelSize);
  // Without a font the layout has no glyphs, no lines and zero size.
  if (!font) return layout;

  std::vector<Pending> glyphs;
  // There is one line from the start, so empty text still measures one line high.
  std::vector<Line> lines(1);
  char32_t prev = 0;
  const std::vector<TextRun> runs = style.richText
                                        ? ParseRichText(text, style.color)
                                        : std::vector<TextRun>{{std::string(text), style.color}};
  for (const TextRun& run : runs) {
    for (char32_t cp : DecodeUtf8(Compose(run.text))) {
      if (cp == U'\n') {
        lines.push_back({glyphs.size(), glyphs.size()});
        // No kerning across a line break. A colour change does not reset prev, so kerning carries
        // on between runs.
        prev = 0;
        continue;
      }
      if (cp == U'\r') continue;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
      const int kern = prev ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0;
      const float step = static_cast<float>(advance + kern);
      glyphs.push_back({cp, step, run.color});
      prev = cp;
      Line& line = lines.back();
      line.end = glyphs.size();
      line.width += step;
      if (cp == U' ') {
        // A space at the start of a line is not a break point, as breaking there would leave an
        // empty line. This also means index 0 is never stored, so it can stand for none.
        if (line.end - 1 > line.begin) {
          line.lastSpace = line.end - 1;
          line.widthAfterSpace = 0;
        }
        // Spaces skip the overflow test: one may hang past maxWidth, and the next visible glyph
        // then breaks at it.
        continue;
      }
      line.widthAfterSpace += step;
      // With maxWidth 50 and every glyph 10 wide, "ab cdef" overflows at 'e' with width 60. The 30
      // after the space moves to the new line, and the old one keeps 60 - 30 - 10 = 20.
      if (style.maxWidth > 0 && line.width > style.maxWidth && line.lastSpace != 0) {
        // Break at the last space of the line (dropping it); a single long word stays whole.
        Line rest;
        rest.begin = line.lastSpace + 1;
        rest.end = line.end;
        rest.width = line.widthAfterSpace;
        line.end = line.lastSpace;
        line.width -= rest.width + glyphs[line.lastSpace].advance;
        line.lastSpace = 0;
        // Must come last, because growing the vector can invalidate the reference `line`.
        lines.push_back(rest);
      }
    }
  }

  const float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  // Widths summed again in glyph order, as they are drawn.
  for (Line& line : lines) {
    line.width = 0;
    for (size_t i = line.begin; i < line.end; ++i) line.width += glyphs[i].advance;
    layout.width = std::max(layout.width, line.width);
  }
  layout.glyphs.reserve(glyphs.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    // Lines align within the widest line, not within maxWidth: a line of 60 centred in 100 starts
    // at 20.
    float x = style.align == TextAlign::Left     ? 0
              : style.align == TextAlign::Center ? (layout.width - line.width) / 2
                                                 : layout.width - line.width;
    const float y = skip * static_cast<float>(li);
    // The space dropped at a break lies in no line's range, so it is never placed.
    for (size_t i = line.begin; i < line.end; ++i) {
      layout.glyphs.push_back({glyphs[i].cp, x, y, glyphs[i].color});
      x += glyphs[i].advance;
    }
  }
  layout.lineCount = static_cast<int>(lines.size());
  // The last line counts with the font's height instead of the skip: three lines with skip 40 and
  // height 36 give 116.
  layout.height =
      skip * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(font));
  return layout;
}

}  // namespace engine
