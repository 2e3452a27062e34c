#pragma once
// CPU-side RGBA picture: what textures hold, what screen capture returns and what PNG files store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  // Rows top to bottom, 4 bytes per pixel (r, g, b, a).
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h, Color fill = Color::Clear());

  bool empty() const { return width <= 0 || height <= 0; }
  Color GetPixel(int x, int y) const;  // x, y from the top-left; outside reads as clear
  void SetPixel(int x, int y, Color c);
  const std::uint8_t* PixelBytes(int x, int y) const { return &rgba[(y * width + x) * 4]; }

  // Decodes PNG/JPEG/etc. Empty on failure or zero size (logged).
  static std::optional<Image> Decode(const void* data, std::size_t size);
  static std::optional<Image> LoadFile(const std::string& path);
  // Writes a PNG through a temporary file and a rename, so a reader never sees half a file.
  // A target that exists and is not a regular file (device, FIFO, link, folder) is refused;
  // a file that does not read back whole (a full disk) is not reported as saved.
  bool SavePng(const std::string& path) const;
  // Why `path` may not be replaced by a written file; empty when it may (or does not exist).
  static std::string NotAFileToReplace(const std::string& path);
};

}  // namespace engine
