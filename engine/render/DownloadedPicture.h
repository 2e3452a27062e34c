#pragma once
// Pictures that come from the network. They are decoded on the picture workers (SDL's own
// threads, so what SDL_image keeps per thread after a failed decode is freed), never on the
// frame nor on the transfer thread, and held no larger than a phone screen shows.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// The box a downloaded picture is shrunk to fit (either way round), keeping its shape.
inline constexpr int kDownloadedLongSide = 1920;
inline constexpr int kDownloadedShortSide = 1080;

// The scale (at most 1) that brings width x height inside the box.
float DownloadedPictureScale(int width, int height);

// Decodes and shrinks at once, on the calling thread: for work already on a picture worker.
std::optional<Image> DecodeDownloadedPicture(const void* data, std::size_t size);

// Decodes `bytes` on a picture worker; `done` gets the picture (nothing when the bytes do not
// decode) on the main thread.
void DecodeDownloadedPictureAsync(std::shared_ptr<const std::string> bytes,
                                  std::function<void(std::optional<Image>)> done);

}  // namespace engine
