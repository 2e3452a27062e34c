/*
 * Shrinks by area averaging with colours weighted by alpha. ShrinkImage clamps the size, then
 * picks one of two ways: whole-number factors go through integer sums over k x k blocks, and other
 * sizes through two float passes, across and then down. Coverage supplies the weights for both
 * passes, and the colour sums are divided by the summed alpha at the end.
 */
#include "engine/render/ImageShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// One source pixel's share in an output pixel: its column or row, and the covered length, from
// just above 0 to 1.
struct Tap {
  int index;
  float weight;
};

// For each of `to` output pixels, the source pixels of `from` it covers and how much of each.
std::vector<std::vector<Tap>> Coverage(int from, int to) {
  std::vector<std::vector<Tap>> taps(to);
  const double step = static_cast<double>(from) / to;
  for (int o = 0; o < to; ++o) {
    // Shrinking 5 to 2 gives a step of 2.5: output 0 takes pixels 0 and 1 whole and half of 2,
    // output 1 the other half of 2 and all of 3 and 4.
    const double begin = o * step, end = std::min<double>(from, (o + 1) * step);
    for (int s = static_cast<int>(begin); s < end && s < from; ++s) {
      const double w = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      // Leaves out slivers that come only from floating-point rounding.
      if (w > 1e-9) taps[o].push_back({s, static_cast<float>(w)});
    }
  }
  return taps;
}

// Every new pixel covers exactly k x k old ones (the common case: art halved for a phone).
Image ShrinkWhole(const Image& source, int width, int height, int k) {
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  const std::uint32_t area = static_cast<std::uint32_t>(k) * k;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < k; ++dy) {
        const std::uint8_t* p = source.PixelBytes(x * k, y * k + dy);
        for (int dx = 0; dx < k; ++dx, p += 4) {
          acc[0] += p[0] * p[3];
          acc[1] += p[1] * p[3];
          acc[2] += p[2] * p[3];
          acc[3] += p[3];
        }
      }
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Dividing by the summed alpha undoes the weighting, and adding half the divisor rounds. One
      // opaque red pixel among three clear ones gives red (65025 + 127) / 255 = 255 and alpha (255
      // + 2) / 4 = 64.
      for (int c = 0; c < 3; ++c) o[c] = acc[3] ? (acc[c] + acc[3] / 2) / acc[3] : 0;
      o[3] = static_cast<std::uint8_t>((acc[3] + area / 2) / area);
    }
  }
  return out;
}

}  // namespace

int ScaledSize(int pixels, float scale) {
  if (scale >= 1 || pixels <= 0) return pixels;
  return std::max(1, static_cast<int>(std::lround(pixels * static_cast<double>(scale))));
}

Image ShrinkImage(const Image& source, int width, int height) {
  // Returned before the clamps, whose upper bound would otherwise drop below 1.
  if (source.empty()) return source;
  width = std::clamp(width, 1, source.width);
  height = std::clamp(height, 1, source.height);
  if (width == source.width && height == source.height) return source;
  // Both sides must divide evenly by the same factor: 200 x 100 to 100 x 50 has k = 2, while 100 x
  // 25 takes the general way.
  if (source.width % width == 0 && source.width / width == source.height / height &&
      source.height % height == 0)
    return ShrinkWhole(source, width, height, source.width / width);
  const auto across = Coverage(source.width, width);
  const auto down = Coverage(source.height, height);
  // Rows first, premultiplied by alpha: r*a, g*a, b*a, a, summed with their weights.
  std::vector<float> rows(static_cast<std::size_t>(width) * source.height * 4);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (const Tap& t : across[x]) {
        const std::uint8_t* p = source.PixelBytes(t.index, y);
        const float a = p[3] * t.weight;
        acc[0] += p[0] * a;
        acc[1] += p[1] * a;
        acc[2] += p[2] * a;
        acc[3] += a;
      }
      std::copy(acc, acc + 4, &rows[(static_cast<std::size_t>(y) * width + x) * 4]);
    }
  }
  // The weights along one axis add up to its span, so spanX * spanY is the source area under one
  // new pixel and turns the alpha sum into an average.
  const float spanX = static_cast<float>(source.width) / width;
  const float spanY = static_cast<float>(source.height) / height;
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (const Tap& t : down[y]) {
        const float* p = &rows[(static_cast<std::size_t>(t.index) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.weight;
      }
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      const float alpha = acc[3] / (spanX * spanY);
      for (int c = 0; c < 3; ++c)
        o[c] = acc[3] > 0
                   ? static_cast<std::uint8_t>(std::clamp(acc[c] / acc[3] + 0.5f, 0.f, 255.f))
                   : 0;
      o[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5f, 0.f, 255.f));
    }
  }
  return out;
}

}  // namespace engine
