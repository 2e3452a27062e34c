/*
 * Reads width and height straight from the header bytes, trying PNG first and then JPEG. The size
 * is checked before each read, so truncated data gives nothing.
 */
#include "engine/render/ImageSize.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         p[3];
}
int Be16(const std::uint8_t* p) {
  return (p[0] << 8) | p[1];
}

std::optional<PixelSize> Png(const std::uint8_t* p, std::size_t n) {
  static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes hold the signature (8), the chunk length (4), the IHDR name (4), then width and
  // height (4 each).
  if (n < 24 || std::memcmp(p, kSig, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
    return std::nullopt;
  const std::uint32_t w = Be32(p + 16), h = Be32(p + 20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PixelSize> Jpeg(const std::uint8_t* p, std::size_t n) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (p[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = p[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // The length counts its own two bytes but not the marker, so less than 2 is damaged. A segment
    // at 2 with length 16 puts the next marker at 20.
    const int length = Be16(p + i + 2);
    if (length < 2) return std::nullopt;
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding).
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The frame's height and width follow the marker (2), length (2) and precision (1), ending
      // at byte 9.
      if (i + 9 > n) return std::nullopt;
      const int h = Be16(p + i + 5), w = Be16(p + i + 7);
      if (w == 0 || h == 0) return std::nullopt;
      return PixelSize{w, h};
    }
    i += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<PixelSize> PeekImageSize(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  if (!p) return std::nullopt;
  if (auto s = Png(p, size)) return s;
  return Jpeg(p, size);
}

}  // namespace engine
