#pragma once
// Nearest-neighbour drawing straight into 32-bit ARGB memory, for the headless target.
// It samples and blends as SDL's software renderer does, so pictures look the same, but it
// clips before it scales (no temporary surfaces), copies opaque runs whole and skips
// transparent pixels.
#include <cstdint>
#include <vector>

namespace engine {

struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
};

struct PixelRowSpan {
  int first = 0, end = 0;
};

struct PixelSource {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
  // No pixel has alpha below 255.
  bool opaque = false;
  // Optional, one per row: the columns [first, end) outside which the row is fully clear.
  const PixelRowSpan* rows = nullptr;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Colour and alpha multipliers, 0..255 each.
struct PixelTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool white() const { return r == 255 && g == 255 && b == 255; }
};

// Draws `from` (in source pixels, clipped to the source) stretched over `to` (target pixels,
// clipped to the target). With `blend` the tinted source is laid over the target by its
// alpha; without, it replaces the target.
void BlitPixels(const PixelTarget& target, const PixelSource& source, PixelRect from, PixelRect to,
                bool flipX, bool flipY, PixelTint tint, bool blend);

// The visible columns of each row of a width x height picture, for PixelSource::rows.
std::vector<PixelRowSpan> VisibleRowSpans(const std::uint32_t* pixels, int width, int height);

// Fills `to` with the colour, laid over the target by its alpha when `blend` is set.
void FillPixels(const PixelTarget& target, PixelRect to, PixelTint colour, bool blend);

}  // namespace engine
