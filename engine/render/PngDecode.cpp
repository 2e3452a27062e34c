/*
 * Turns PNG bytes in memory into 8-bit RGBA through libpng, shrinking on the way when a smaller
 * size is asked for. DecodePng owns the libpng structs and the buffers. ReadHeader has to run
 * first, because it fixes the row format that ReadWhole and ReadShrunk rely on, and then one of
 * those two reads the pixels. An error in libpng jumps to the setjmp of the step that is running,
 * which returns false, so DecodePng still reaches its cleanup.
 */
#include "engine/render/PngDecode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageShrink.h"

namespace engine {

namespace {

// libpng reports a broken file by jumping out of the read; these hold what the report says
// and where the bytes are, and nothing that needs a destructor lies between the jump's ends.
struct Source {
  const std::uint8_t* data;
  std::size_t size;
  // Never passes `size`, so `size - at` in ReadBytes cannot wrap below zero.
  std::size_t at;
  char error[160];
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  if (count > src->size - src->at) png_error(png, "the file ends early");
  std::memcpy(out, src->data + src->at, count);
  src->at += count;
}

// Must not return, as libpng requires of an error handler. The text is copied into Source first,
// since DecodePng logs it after the jump.
void OnError(png_structp png, png_const_charp message) {
  auto* src = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(src->error, sizeof src->error, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct Header {
  int width = 0, height = 0;
  bool interlaced = false;
};

// Reads the header and asks libpng for 8-bit RGBA rows whatever the file holds.
bool ReadHeader(png_structp png, png_infop info, Header& h) {
  // Each reading step sets its own jump point, because one set in a function that has already
  // returned must not be jumped to.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
  png_set_expand(png);  // palette and low-depth grey to 8 bits, tRNS to alpha
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Types with neither an alpha channel nor tRNS get a solid fourth byte, so the rows come out as
  // four bytes per pixel like the others.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  h.interlaced = png_set_interlace_handling(png) > 1;
  // Has to follow the png_set calls: only then does png_get_rowbytes report the converted row size
  // checked below.
  png_read_update_info(png, info);
  h.width = static_cast<int>(png_get_image_width(png, info));
  h.height = static_cast<int>(png_get_image_height(png, info));
  return png_get_rowbytes(png, info) == static_cast<png_size_t>(h.width) * 4;
}

bool ReadWhole(png_structp png, std::uint8_t* pixels, int width, int height,
               std::vector<png_bytep>& rows) {
  // `rows` belongs to the caller, so a jump out of png_read_image skips no destructor here.
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < height; ++y) rows[y] = pixels + static_cast<std::size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  return true;
}

// Every output pixel averages a k x k block, weighted by alpha (the same sums ShrinkImage's
// whole-factor case makes), one block row at a time.
struct BlockRows {
  int k, width;  // output width
  std::uint8_t* row;
  std::uint32_t* acc;
  std::uint8_t* out;
};

void FoldRow(const BlockRows& b) {
  const std::uint8_t* p = b.row;
  std::uint32_t* a = b.acc;
  for (int x = 0; x < b.width; ++x, a += 4)
    for (int dx = 0; dx < b.k; ++dx, p += 4) {
      // Weighting by alpha keeps the hidden colour of clear pixels out of the average.
      a[0] += p[0] * p[3];
      a[1] += p[1] * p[3];
      a[2] += p[2] * p[3];
      a[3] += p[3];
    }
}

void EmitRow(const BlockRows& b, std::uint8_t* out) {
  const std::uint32_t area = static_cast<std::uint32_t>(b.k) * b.k;
  std::uint32_t* a = b.acc;
  for (int x = 0; x < b.width; ++x, a += 4, out += 4) {
    // Adding half the divisor rounds to nearest. With k = 2, one solid pixel of red 200 and three
    // clear ones sum to 51000 and 255, giving red 51127 / 255 = 200 and alpha 257 / 4 = 64.
    for (int c = 0; c < 3; ++c) out[c] = a[3] ? (a[c] + a[3] / 2) / a[3] : 0;
    out[3] = static_cast<std::uint8_t>((a[3] + area / 2) / area);
    // FoldRow only adds, so the sums must be back at zero before the next block row.
    a[0] = a[1] = a[2] = a[3] = 0;
  }
}

bool ReadShrunk(png_structp png, const BlockRows& b, int height) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < height; ++y) {
    for (int dy = 0; dy < b.k; ++dy) {
      png_read_row(png, b.row, nullptr);
      FoldRow(b);
    }
    EmitRow(b, b.out + static_cast<std::size_t>(y) * b.width * 4);
  }
  return true;
}

}  // namespace

bool LooksLikePng(const void* data, std::size_t size) {
  return data && size >= 8 && png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) == 0;
}

std::optional<Image> DecodePng(const void* data, std::size_t size, int width, int height) {
  if (!LooksLikePng(data, size)) {
    Log::Warning("Image: not a PNG");
    return std::nullopt;
  }
  Source src{static_cast<const std::uint8_t*>(data), size, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    // Reached with `png` null or with only the info struct not made; libpng accepts both.
    png_destroy_read_struct(&png, nullptr, nullptr);
    Log::Warning("Image: no memory to decode a PNG");
    return std::nullopt;
  }
  png_set_read_fn(png, &src, ReadBytes);
  // The size a picture says it has is checked before anything that big is made.
  png_set_user_limits(png, 16384, 16384);

  std::optional<Image> result;
  Header h;
  if (ReadHeader(png, info, h) && h.width > 0 && h.height > 0) {
    int w = h.width, ht = h.height;
    if (width > 0 && height > 0 && (width < h.width || height < h.height)) {
      // A side asked for larger than the picture keeps its own length: 100x80 asked for as 200x40
      // becomes 100x40.
      w = std::clamp(width, 1, h.width);
      ht = std::clamp(height, 1, h.height);
    }
    // Both sides need the same whole factor: 512x256 to 256x128 gives k = 2 and is folded while
    // reading, but 512x256 to 256x256 is read whole and then shrunk. Interlaced files are read
    // whole too, as their rows are complete only after the last pass.
    const int k = h.width / w;
    const bool whole =
        !h.interlaced && h.width % w == 0 && h.height % ht == 0 && h.height / ht == k && k > 1;
    Image img;
    if (whole) {
      img.width = w;
      img.height = ht;
      img.rgba.resize(static_cast<std::size_t>(w) * ht * 4);
      std::vector<std::uint8_t> row(static_cast<std::size_t>(h.width) * 4);
      std::vector<std::uint32_t> acc(static_cast<std::size_t>(w) * 4, 0);
      if (ReadShrunk(png, BlockRows{k, w, row.data(), acc.data(), img.rgba.data()}, ht))
        result = std::move(img);
    } else {
      img.width = h.width;
      img.height = h.height;
      img.rgba.resize(static_cast<std::size_t>(h.width) * h.height * 4);
      std::vector<png_bytep> rows(static_cast<std::size_t>(h.height));
      if (ReadWhole(png, img.rgba.data(), h.width, h.height, rows))
        result = w == h.width && ht == h.height ? std::move(img) : ShrinkImage(img, w, ht);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!result)
    Log::Warning(std::string("Image: cannot decode a PNG: ") +
                 (src.error[0] ? src.error : "it has no pixels"));
  return result;
}

}  // namespace engine
