#include "engine/render/PixelBlit.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// SDL truncates its products by 255; the same rounding keeps the pictures identical.
inline std::uint32_t Mul(std::uint32_t a, std::uint32_t b) {
  return a * b / 255;
}

inline std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// Lays a straight-alpha pixel (already tinted) over the target pixel.
inline std::uint32_t Over(std::uint32_t sa, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb,
                          std::uint32_t d) {
  const std::uint32_t inv = 255 - sa;
  return Pack(sa + Mul(inv, d >> 24), Mul(sr, sa) + Mul(inv, d >> 16 & 255),
              Mul(sg, sa) + Mul(inv, d >> 8 & 255), Mul(sb, sa) + Mul(inv, d & 255));
}

inline std::uint32_t Tinted(std::uint32_t p, PixelTint t) {
  return Pack(Mul(p >> 24, t.a), Mul(p >> 16 & 255, t.r), Mul(p >> 8 & 255, t.g),
              Mul(p & 255, t.b));
}

// One target row of a blended draw; most pixels of sprite art are fully clear or fully
// solid, so those two skip the arithmetic.
template <bool Plain>
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, std::int64_t px,
              std::int64_t step, PixelTint tint) {
  for (int i = 0; i < n; ++i, px += step) {
    std::uint32_t p = src[px >> 16];
    if (p < 0x01000000u) continue;  // alpha 0 stays 0 under any tint
    if constexpr (Plain) {
      if (p >= 0xFF000000u) {
        dst[i] = p;
        continue;
      }
    } else {
      p = Tinted(p, tint);
    }
    const std::uint32_t a = p >> 24;
    if (a == 255)
      dst[i] = p;
    else if (a != 0)
      dst[i] = Over(a, p >> 16 & 255, p >> 8 & 255, p & 255, dst[i]);
  }
}

// Where the target rows and columns of `to` start and end once clipped to the target.
struct Span {
  int x0, x1, y0, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Span Clip(const PixelTarget& t, PixelRect to) {
  return {std::max(to.x, 0), std::min(to.x + to.w, t.width), std::max(to.y, 0),
          std::min(to.y + to.h, t.height)};
}

// Nearest-neighbour steps in 16.16 fixed point, sampling at the middle of each target pixel.
struct Steps {
  std::int64_t start, step;
  Steps(int sourceLength, int targetLength, int firstIndex, bool flip) {
    const std::int64_t inc = (static_cast<std::int64_t>(sourceLength) << 16) / targetLength;
    const std::int64_t i = flip ? targetLength - 1 - firstIndex : firstIndex;
    start = inc / 2 + i * inc;
    step = flip ? -inc : inc;
  }
};

}  // namespace

void BlitPixels(const PixelTarget& target, const PixelSource& source, PixelRect from, PixelRect to,
                bool flipX, bool flipY, PixelTint tint, bool blend) {
  if (!target.pixels || !source.pixels || to.w <= 0 || to.h <= 0) return;
  const int sx0 = std::max(from.x, 0), sy0 = std::max(from.y, 0);
  const int sx1 = std::min(from.x + from.w, source.width);
  const int sy1 = std::min(from.y + from.h, source.height);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  if (blend && tint.a == 0) return;
  const Span span = Clip(target, to);
  if (span.empty()) return;
  const int sw = sx1 - sx0, sh = sy1 - sy0;
  const Steps cols(sw, to.w, span.x0 - to.x, flipX);
  const Steps rows(sh, to.h, span.y0 - to.y, flipY);
  const bool plain = tint.white() && tint.a == 255;
  // An opaque source drawn untinted replaces what is under it, blended or not.
  const bool copy = plain && (source.opaque || !blend);
  const bool unscaled = sw == to.w && !flipX;
  const int n = span.x1 - span.x0;
  std::int64_t py = rows.start;
  int lastRow = -1;
  for (int y = span.y0; y < span.y1; ++y, py += rows.step) {
    const int sy = sy0 + static_cast<int>(py >> 16);
    const std::uint32_t* src = source.pixels + static_cast<std::size_t>(sy) * source.pitch + sx0;
    std::uint32_t* dst = target.pixels + static_cast<std::size_t>(y) * target.pitch + span.x0;
    if (copy) {
      // A stretched picture repeats its rows: the row just drawn is copied again.
      if (sy == lastRow) {
        std::memcpy(dst, dst - target.pitch, n * sizeof(std::uint32_t));
        continue;
      }
      lastRow = sy;
      if (unscaled) {
        std::memcpy(dst, src + (span.x0 - to.x), n * sizeof(std::uint32_t));
        continue;
      }
      std::int64_t px = cols.start;
      for (int i = 0; i < n; ++i, px += cols.step) dst[i] = src[px >> 16];
      continue;
    }
    // Only the target columns that can land on the row's visible part are visited.
    int i0 = 0, i1 = n;
    if (source.rows && blend) {
      const PixelRowSpan r = source.rows[sy];
      const int lo = std::max(r.first, sx0) - sx0, hi = std::min(r.end, sx1) - sx0;
      if (lo >= hi) continue;
      const std::int64_t a = (static_cast<std::int64_t>(lo) << 16) - cols.start;
      const std::int64_t b = (static_cast<std::int64_t>(hi) << 16) - cols.start;
      // Column i samples start + i * step; a pixel of slack on each side covers the rounding.
      std::int64_t from = cols.step > 0 ? a / cols.step : b / cols.step;
      std::int64_t to_ = cols.step > 0 ? b / cols.step : a / cols.step;
      i0 = static_cast<int>(std::clamp<std::int64_t>(from - 1, 0, n));
      i1 = static_cast<int>(std::clamp<std::int64_t>(to_ + 2, 0, n));
      if (i0 >= i1) continue;
    }
    const std::int64_t px = cols.start + i0 * cols.step;
    if (plain && blend)
      BlendRow<true>(dst + i0, src, i1 - i0, px, cols.step, tint);
    else if (blend)
      BlendRow<false>(dst + i0, src, i1 - i0, px, cols.step, tint);
    else
      for (int i = i0; i < i1; ++i) dst[i] = Tinted(src[(cols.start + i * cols.step) >> 16], tint);
  }
}

std::vector<PixelRowSpan> VisibleRowSpans(const std::uint32_t* pixels, int width, int height) {
  std::vector<PixelRowSpan> spans(height > 0 ? height : 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    int first = 0, end = width;
    while (first < end && row[first] < 0x01000000u) ++first;
    while (end > first && row[end - 1] < 0x01000000u) --end;
    spans[y] = {first, end};
  }
  return spans;
}

void FillPixels(const PixelTarget& target, PixelRect to, PixelTint colour, bool blend) {
  if (!target.pixels || to.w <= 0 || to.h <= 0) return;
  if (blend && colour.a == 0) return;
  const Span span = Clip(target, to);
  if (span.empty()) return;
  const int n = span.x1 - span.x0;
  if (!blend || colour.a == 255) {
    const std::uint32_t c = Pack(colour.a, colour.r, colour.g, colour.b);
    for (int y = span.y0; y < span.y1; ++y) {
      std::uint32_t* dst = target.pixels + static_cast<std::size_t>(y) * target.pitch + span.x0;
      std::fill(dst, dst + n, c);
    }
    return;
  }
  for (int y = span.y0; y < span.y1; ++y) {
    std::uint32_t* dst = target.pixels + static_cast<std::size_t>(y) * target.pitch + span.x0;
    for (int i = 0; i < n; ++i) dst[i] = Over(colour.a, colour.r, colour.g, colour.b, dst[i]);
  }
}

}  // namespace engine
