/*
 * Moves pictures between encoded bytes, files and a tightly packed RGBA buffer. Both loaders hand
 * SDL_image's surface to FromSurface, which converts it to one pixel format and copies it out.
 * Saving goes the other way: the pixels are wrapped in a surface, encoded to a temporary file,
 * flushed to disk and only then renamed over the target.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

// Negative sizes become 0. The members are declared in this order, so the clamped width and height
// are ready when rgba is sized.
Image::Image(int w, int h, Color fill)
    : width(std::max(0, w)), height(std::max(0, h)), rgba(static_cast<size_t>(width) * height * 4) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(x, y, fill);
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::uint8_t* p = PixelBytes(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(y * width + x) * 4];
  p[0] = Color::Byte(c.r);
  p[1] = Color::Byte(c.g);
  p[2] = Color::Byte(c.b);
  p[3] = Color::Byte(c.a);
}

namespace {

// Takes ownership of `loaded` and frees it on every path; null means the decode failed, and `what`
// only names the source in the log.
std::optional<Image> FromSurface(SDL_Surface* loaded, const std::string& what) {
  if (!loaded) {
    Log::Warning("Image: cannot decode " + what + ": " + IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in r, g, b, a order on any endianness, which is what rgba holds.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s || s->w <= 0 || s->h <= 0) {
    if (s) SDL_FreeSurface(s);
    Log::Warning("Image: " + what + " has no pixels");
    return std::nullopt;
  }
  Image img;
  img.width = s->w;
  img.height = s->h;
  img.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  SDL_LockSurface(s);
  // Copied row by row because a surface's pitch may be wider than its pixels, while rgba has no
  // padding.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * s->w * 4],
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

}  // namespace

std::optional<Image> Image::Decode(const void* data, std::size_t size) {
  if (!data || size == 0) {
    Log::Warning("Image: empty data");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes SDL_image close the stream, whether or not the decode succeeds.
  return FromSurface(IMG_Load_RW(rw, 1), "image data");
}

std::optional<Image> Image::LoadFile(const std::string& path) {
  return FromSurface(IMG_Load(path.c_str()), path);
}

bool Image::SavePng(const std::string& path) const {
  if (empty()) {
    Log::Error("Image: nothing to save to " + path);
    return false;
  }
  if (std::string why = NotAFileToReplace(path); !why.empty()) {
    Log::Error("Image: refusing to write " + path + ": " + why);
    return false;
  }
  // The surface borrows the pixels without copying them, so rgba must stay untouched until it is
  // freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error(std::string("Image: cannot wrap pixels: ") + SDL_GetError());
    return false;
  }
  // A fresh temporary file of our own (never an existing FIFO or link), then a rename.
  static std::atomic<unsigned> counter{0};
  const std::string tmp =
      path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  std::string why;
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!file) {
    // errno is read before close, which could overwrite it.
    why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
  } else {
    // SDL_FALSE leaves the FILE open when the encoder closes the stream; the flush, fsync and
    // fclose below still need it.
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    bool ok = out && IMG_SavePNG_RW(s, out, 1) == 0;
    if (!ok) why = IMG_GetError();
    // The encoder does not see a failed write (a full disk): the stream remembers it.
    if (ok && (std::fflush(file) != 0 || std::ferror(file) || ::fsync(::fileno(file)) != 0)) {
      ok = false;
      why = std::strerror(errno);
    }
    // The file is closed even after an earlier failure, but only the first reason is kept.
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      why = std::strerror(errno);
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (ok && ec) why = ec.message();
  }
  SDL_FreeSurface(s);
  // A reason left in `why` marks the save as failed; the temporary file is removed and the old
  // target stays as it was.
  if (!why.empty()) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    Log::Error("Image: cannot write " + path + ": " + why);
    return false;
  }
  return true;
}

std::string Image::NotAFileToReplace(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself, not at what it points to, so a link is refused even when it
  // leads to a regular file.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it exists and is not a regular file";
  return "";
}

}  // namespace engine
