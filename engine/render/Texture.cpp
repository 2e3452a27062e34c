#include "engine/render/Texture.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  return std::make_shared<Texture>(Image(width, height, fill));
}

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto img = Image::LoadFile(path);
  if (!img) return nullptr;
  return FromImage(std::move(*img));
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(static_cast<size_t>(width()) * height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) out.push_back(GetPixel(x, y));
  return out;
}

bool Texture::SetPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != static_cast<size_t>(width()) * height()) {
    Log::Error("Texture: SetPixels needs " + std::to_string(width() * height()) + " pixels, got " +
               std::to_string(pixels.size()));
    return false;
  }
  size_t i = 0;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) SetPixel(x, y, pixels[i++]);
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  return image_.GetPixel(x, height() - 1 - y);
}

void Texture::SetPixel(int x, int y, Color c) {
  image_.SetPixel(x, height() - 1 - y, c);
}

bool Texture::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Texture: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  image_ = Image(width, height);
  return true;
}

bool Texture::LoadImage(const void* data, std::size_t size) {
  auto img = Image::Decode(data, size);
  if (!img) return false;
  image_ = std::move(*img);
  Apply();
  return true;
}

}  // namespace engine
