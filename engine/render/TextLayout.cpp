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
  bool ascii = true;
  for (unsigned char c : s) ascii = ascii && c < 0x80;
  if (ascii) return s;
  utf8proc_uint8_t* out = nullptr;
  const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(s.data()),
                              static_cast<utf8proc_ssize_t>(s.size()), &out,
                              static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  if (n < 0 || !out) return s;  // invalid UTF-8: decoding replaces bad bytes later
  std::string composed(reinterpret_cast<char*>(out), static_cast<size_t>(n));
  std::free(out);
  return composed;
}

struct Pending {
  char32_t cp;
  float advance;
  Color color;
};

float LineWidth(const std::vector<Pending>& line) {
  float w = 0;
  for (const Pending& g : line) w += g.advance;
  return w;
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
  TextLayout layout;
  layout.pixelSize = style.pixelSize;
  TTF_Font* font = fonts.Get(style.pixelSize);
  if (!font) return layout;

  std::vector<std::vector<Pending>> lines(1);
  char32_t prev = 0;
  const std::vector<TextRun> runs = style.richText
                                        ? ParseRichText(text, style.color)
                                        : std::vector<TextRun>{{std::string(text), style.color}};
  for (const TextRun& run : runs) {
    for (char32_t cp : DecodeUtf8(Compose(run.text))) {
      if (cp == U'\n') {
        lines.emplace_back();
        prev = 0;
        continue;
      }
      if (cp == U'\r') continue;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
      const int kern = prev ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0;
      auto& line = lines.back();
      line.push_back({cp, static_cast<float>(advance + kern), run.color});
      prev = cp;
      if (style.maxWidth > 0 && cp != U' ' && LineWidth(line) > style.maxWidth) {
        // Break at the last space of the line; a single long word stays whole.
        for (size_t i = line.size(); i-- > 1;) {
          if (line[i].cp != U' ') continue;
          std::vector<Pending> rest(line.begin() + static_cast<long>(i) + 1, line.end());
          line.resize(i);
          lines.push_back(std::move(rest));
          break;
        }
      }
    }
  }

  const float skip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
  for (size_t li = 0; li < lines.size(); ++li)
    layout.width = std::max(layout.width, LineWidth(lines[li]));
  for (size_t li = 0; li < lines.size(); ++li) {
    const float w = LineWidth(lines[li]);
    float x = style.align == TextAlign::Left     ? 0
              : style.align == TextAlign::Center ? (layout.width - w) / 2
                                                 : layout.width - w;
    const float y = skip * static_cast<float>(li);
    for (const Pending& g : lines[li]) {
      layout.glyphs.push_back({g.cp, x, y, g.color});
      x += g.advance;
    }
  }
  layout.lineCount = static_cast<int>(lines.size());
  layout.height =
      skip * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(font));
  return layout;
}

}  // namespace engine
