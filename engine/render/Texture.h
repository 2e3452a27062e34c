#pragma once
// A picture the renderer can draw. Pixels live on the CPU; the renderer uploads
// them on first draw and again after Apply(), so textures work before a window exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture {
 public:
  Texture() : Texture(Image()) {}
  explicit Texture(Image image);

  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  static std::shared_ptr<Texture> FromImage(Image image);
  // Null (logged) when the file is missing or does not decode.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }

  // Pixels as colours, rows bottom to top (the order texture coordinates use).
  std::vector<Color> GetPixels() const;
  // Needs exactly width*height colours, same order; false (logged) otherwise.
  bool SetPixels(const std::vector<Color>& pixels);
  Color GetPixel(int x, int y) const;  // y from the bottom
  void SetPixel(int x, int y, Color c);
  // New size, contents cleared; false for a size of 0 or less.
  bool Reinitialize(int width, int height);
  // Replaces the picture with decoded file data; false (texture unchanged) when it does not decode.
  bool LoadImage(const void* data, std::size_t size);
  // Marks the pixels changed so the next draw uploads them.
  void Apply() { ++version_; }

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  Image image_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
