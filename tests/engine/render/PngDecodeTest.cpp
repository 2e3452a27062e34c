// Pictures read straight from PNG at the size they are held at: every colour type and depth
// comes out as the RGBA it means, shrunk exactly as a full decode and ShrinkImage would.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/PngDecode.h"

namespace {

using engine::Image;

// A picture as a file stores it: `channels` samples per pixel of `depth` bits (8 or 16, or
// 1..8 for grey and palette), optionally a palette with transparency.
struct Stored {
  // One of libpng's PNG_COLOR_TYPE_ values; Channels(), MaxSample() and Meaning() choose by it.
  int type;
  int depth;
  int width, height;
  bool interlaced = false;
};

// A deterministic sample for pixel (x, y), channel c, in 0..max.
unsigned Sample(int x, int y, int c, unsigned max) {
  // The remainder keeps the result in 0..max. For pixel (2, 1), channel 0, the sum is 74 + 91 + 0
  // + 14 = 179, which is 3 for a 2-bit sample (max 3).
  return (x * 37u + y * 91u + c * 53u + (x * y) * 7u) % (max + 1);
}

// Sixteen distinct colours, enough for any 4-bit index. The last one is (240, 120, 115), so no
// channel leaves the byte range.
std::vector<png_color> Palette() {
  std::vector<png_color> p;
  for (int i = 0; i < 16; ++i)
    p.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                 static_cast<png_byte>(i * 5 + 40)});
  return p;
}
std::vector<png_byte> PaletteAlpha() {
  return {0, 40, 255, 128, 255, 7, 200, 255};  // entries past these stay opaque
}

// Samples stored per pixel; together with the depth this sets the length of a packed row in
// Encode().
int Channels(int type) {
  switch (type) {
    case PNG_COLOR_TYPE_GRAY:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return 4;
    default:
      return 1;  // palette index
  }
}

// The largest sample Sample() may produce. A palette index is capped at 15 even at depth 8,
// because Palette() has 16 entries and Meaning() uses the index without a check of its own.
unsigned MaxSample(const Stored& s) {
  if (s.type == PNG_COLOR_TYPE_PALETTE) return std::min(15u, (1u << s.depth) - 1);
  return (1u << s.depth) - 1;
}

// Write callback for libpng: the io pointer is the string that Encode() registered, and each piece
// of output is added at its end.
void Append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), n);
}

// Writes the stored samples as a complete PNG file in memory. Meaning() works out the expected
// pixels from the same Sample(), Palette() and PaletteAlpha(), so a change to one of those changes
// both sides together.
std::string Encode(const Stored& s) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, Append, nullptr);
  png_set_IHDR(png, info, s.width, s.height, s.depth, s.type,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto palette = Palette();
  auto alpha = PaletteAlpha();
  if (s.type == PNG_COLOR_TYPE_PALETTE) {
    // Palette and transparency have to be set before png_write_info, which writes the chunks that
    // come ahead of the pixels.
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Samples packed big-endian at the stored depth, as the file format lays them.
  const int channels = Channels(s.type);
  const unsigned max = MaxSample(s);
  std::vector<std::vector<png_byte>> rows(s.height);
  for (int y = 0; y < s.height; ++y) {
    std::vector<png_byte>& row = rows[y];
    // Rounded up to whole bytes: 7 pixels of 2-bit grey take 14 bits and so 2 bytes. The zero fill
    // matters because the narrower samples are combined into the row with |=.
    row.assign((static_cast<std::size_t>(s.width) * channels * s.depth + 7) / 8, 0);
    std::size_t bit = 0;
    for (int x = 0; x < s.width; ++x)
      for (int c = 0; c < channels; ++c, bit += s.depth) {
        const unsigned v = Sample(x, y, c, max);
        if (s.depth == 16) {
          row[bit / 8] = static_cast<png_byte>(v >> 8);
          row[bit / 8 + 1] = static_cast<png_byte>(v & 0xff);
        } else {
          // The leftmost pixel takes the highest bits. At depth 2 the third pixel starts at bit 4
          // and is shifted left by 8 - 2 - 4 = 2. At depth 8 the shift is 0.
          row[bit / 8] |= static_cast<png_byte>(v << (8 - s.depth - bit % 8));
        }
      }
  }
  // These point into `rows`, which must stay unchanged until the image is written. png_write_image
  // makes the interlace passes itself, so full rows serve both layouts.
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// What the stored samples mean as 8-bit RGBA.
Image Meaning(const Stored& s) {
  const unsigned max = MaxSample(s);
  auto to8 = [&](unsigned v) -> std::uint8_t {
    if (s.depth == 16) return static_cast<std::uint8_t>(v >> 8);  // the high byte
    // Spreads the stored range over 0..255. A 2-bit sample of 1 becomes 255 / 3 = 85 and 3 becomes
    // 255; an 8-bit sample is unchanged.
    return static_cast<std::uint8_t>(v * 255 / ((1u << s.depth) - 1));
  };
  const auto palette = Palette();
  const auto alpha = PaletteAlpha();
  Image img(s.width, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * s.width + x) * 4];
      auto v = [&](int c) { return Sample(x, y, c, max); };
      switch (s.type) {
        case PNG_COLOR_TYPE_GRAY:
          p[0] = p[1] = p[2] = to8(v(0)), p[3] = 255;
          break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
          p[0] = p[1] = p[2] = to8(v(0)), p[3] = to8(v(1));
          break;
        case PNG_COLOR_TYPE_RGB:
          p[0] = to8(v(0)), p[1] = to8(v(1)), p[2] = to8(v(2)), p[3] = 255;
          break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
          for (int c = 0; c < 4; ++c) p[c] = to8(v(c));
          break;
        default: {
          // The sample is an index here, not a brightness, so it is looked up rather than scaled.
          // Index 1 has alpha 40; index 8 and above lie past the transparency list and are opaque.
          const unsigned i = v(0);
          p[0] = palette[i].red, p[1] = palette[i].green, p[2] = palette[i].blue;
          p[3] = i < alpha.size() ? alpha[i] : 255;
        }
      }
    }
  return img;
}

// One file to encode and the size to ask the decoders for.
struct Case {
  const char* what;
  Stored stored;
  int width, height;  // asked for; 0 keeps the picture's own size
};

TEST(PngDecodeTest, EveryKindOfFileGivesTheRgbaItMeansAtTheAskedSize) {
  const Case cases[] = {
      {"colour, halved", {PNG_COLOR_TYPE_RGB, 8, 12, 8}, 6, 4},
      {"colour and alpha, thirds", {PNG_COLOR_TYPE_RGB_ALPHA, 8, 9, 6}, 3, 2},
      {"colour and alpha, own size", {PNG_COLOR_TYPE_RGB_ALPHA, 8, 5, 3}, 0, 0},
      {"16-bit colour and alpha, halved", {PNG_COLOR_TYPE_RGB_ALPHA, 16, 8, 4}, 4, 2},
      {"16-bit colour, own size", {PNG_COLOR_TYPE_RGB, 16, 3, 3}, 0, 0},
      {"grey, halved", {PNG_COLOR_TYPE_GRAY, 8, 6, 6}, 3, 3},
      {"2-bit grey, own size", {PNG_COLOR_TYPE_GRAY, 2, 7, 3}, 0, 0},
      {"grey and alpha, quarters", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 8, 8}, 2, 2},
      {"palette with transparency, halved", {PNG_COLOR_TYPE_PALETTE, 8, 10, 6}, 5, 3},
      {"4-bit palette, own size", {PNG_COLOR_TYPE_PALETTE, 4, 5, 5}, 0, 0},
      {"no whole factor", {PNG_COLOR_TYPE_RGB_ALPHA, 8, 7, 5}, 3, 2},
      {"one side only", {PNG_COLOR_TYPE_RGB_ALPHA, 8, 8, 4}, 8, 2},
      {"interlaced, halved", {PNG_COLOR_TYPE_RGB_ALPHA, 8, 8, 8, true}, 4, 4},
      {"asked larger than it is", {PNG_COLOR_TYPE_RGB, 8, 4, 2}, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Encode(c.stored);
    Image want = Meaning(c.stored);
    // The reference is always built at full size and shrunk afterwards, so DecodePng has to match
    // that byte for byte, including where the sizes have no whole factor or are larger than the
    // picture.
    if (c.width > 0) want = engine::ShrinkImage(want, c.width, c.height);
    auto got = engine::DecodePng(bytes.data(), bytes.size(), c.width, c.height);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->width, want.width);
    EXPECT_EQ(got->height, want.height);
    EXPECT_EQ(got->rgba, want.rgba);
    // Content pictures take this road; it ends where the general decoder ends.
    auto general = engine::DecodePicture(bytes.data(), bytes.size(), c.width, c.height);
    ASSERT_TRUE(general.has_value());
    EXPECT_EQ(general->rgba, want.rgba);
  }
}

// The reference here is what Image::Decode reads from the same bytes instead of Meaning(), so the
// two decoders are held against each other directly.
TEST(PngDecodeTest, AgreesWithTheGeneralDecoderOnOpaqueAndSeeThroughArt) {
  for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
    const std::string bytes = Encode({type, 8, 16, 10});
    auto full = Image::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(full.has_value());
    auto half = engine::DecodePng(bytes.data(), bytes.size(), 8, 5);
    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(half->rgba, engine::ShrinkImage(*full, 8, 5).rgba) << "colour type " << type;
  }
}

TEST(PngDecodeTest, BrokenFilesGiveNothing) {
  const std::string good = Encode({PNG_COLOR_TYPE_RGB_ALPHA, 8, 16, 16});
  std::string badCrc = good;
  // Xor with a non-zero value is sure to change the byte, while the checksum stored with the chunk
  // stays as it was, so the two no longer agree.
  badCrc[good.find("IDAT") + 8] ^= 0x5a;  // the first compressed byte
  // At one bit per pixel a row of 20000 takes just 2500 bytes, so the file is well formed and
  // small, and its width is the reason to refuse it.
  const std::string huge = Encode({PNG_COLOR_TYPE_GRAY, 1, 20000, 1});
  // The cuts follow the PNG layout: 8 bytes are the signature alone, and 20 bytes end inside the
  // header chunk, after the width and before the height.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a picture", "GIF89a not really"},
      {"signature only", good.substr(0, 8)},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the pixels", good.substr(0, good.size() / 2)},
      {"damaged pixels", badCrc},
      {"wider than any picture the game draws", huge},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Each file is tried with a size and without one, since both ways of asking must end in no
    // picture rather than a partial one.
    EXPECT_FALSE(engine::DecodePng(bytes.data(), bytes.size(), 8, 8).has_value());
    EXPECT_FALSE(engine::DecodePng(bytes.data(), bytes.size()).has_value());
  }
}

}  // namespace
