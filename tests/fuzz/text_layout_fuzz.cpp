// Any bytes as a caption: laid out with and without rich text, wrapped or not, every glyph
// placed inside the measured box.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLog.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vkfuzz::QuietLog();
  if (size < 1) return 0;
  engine::TextStyle style;
  style.pixelSize = 12 + data[0] % 24;
  style.maxWidth = static_cast<float>((data[0] >> 2) % 8) * 40;  // 0: no wrapping
  style.richText = (data[0] & 1) != 0;
  style.align = static_cast<engine::TextAlign>(data[0] % 3);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!engine::FontLibrary::Shared().Get(style.pixelSize)) return 0;  // no font on this machine
  const engine::TextLayout layout = engine::LayoutText(engine::FontLibrary::Shared(), text, style);
  if (layout.lineCount < 1 || !(layout.width >= 0) || !(layout.height > 0)) __builtin_trap();
  for (const engine::PlacedGlyph& g : layout.glyphs)
    if (!std::isfinite(g.x) || !(g.y >= 0 && g.y < layout.height)) __builtin_trap();
  return 0;
}
