/*
 * Turns downloaded bytes into a picture that fits the download box. The async call runs the plain
 * decode on a picture worker and posts what comes out to the main thread, where the callback runs.
 * The decode shrinks only when the scale comes out below 1.
 */
#include "engine/render/DownloadedPicture.h"

#include <algorithm>

#include "engine/core/MainThread.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/PictureWorkers.h"

namespace engine {

float DownloadedPictureScale(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  const int longSide = std::max(width, height), shortSide = std::min(width, height);
  // The tighter side decides: 4000 x 1000 gives min(1920/4000, 1080/1000) = 0.48, so it becomes
  // 1920 x 480.
  const float scale =
      std::min(static_cast<float>(kDownloadedLongSide) / static_cast<float>(longSide),
               static_cast<float>(kDownloadedShortSide) / static_cast<float>(shortSide));
  return std::min(1.0f, scale);
}

std::optional<Image> DecodeDownloadedPicture(const void* data, std::size_t size) {
  auto image = Image::Decode(data, size);
  if (!image || image->empty()) return std::nullopt;
  const float scale = DownloadedPictureScale(image->width, image->height);
  if (scale < 1)
    *image = ShrinkImage(*image, ScaledSize(image->width, scale), ScaledSize(image->height, scale));
  return image;
}

void DecodeDownloadedPictureAsync(std::shared_ptr<const std::string> bytes,
                                  std::function<void(std::optional<Image>)> done) {
  PictureWorkers::Run([bytes = std::move(bytes), done = std::move(done)]() mutable {
    // Held through a shared pointer so the posted lambda stays copyable, as std::function
    // requires, and can still move the picture out.
    auto result = std::make_shared<std::optional<Image>>(
        DecodeDownloadedPicture(bytes->data(), bytes->size()));
    MainThread::Post([result, done = std::move(done)] { done(std::move(*result)); });
  });
}

}  // namespace engine
