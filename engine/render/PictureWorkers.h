#pragma once
// The threads pictures are decoded on. They are SDL's own threads, so what SDL and SDL_image
// keep per thread (the error text of a failed decode) is freed when each one ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class PictureWorkers {
 public:
  // Runs `work` on a worker thread, in the order given. Safe from any thread.
  static void Run(std::function<void()> work);
  // Decodes `bytes` on a worker, shrunk to `scale` of its size when that is below 1, and hands
  // the picture (nothing when it does not decode) to `done` on the main thread.
  static void DecodeAsync(std::vector<std::uint8_t> bytes, float scale,
                          std::function<void(std::optional<Image>)> done);
  // Finishes what is running and ends the threads; the next Run starts them again.
  static void Stop();
  static constexpr int kThreads = 4;
};

// Decodes a PNG/JPEG and shrinks it to `width` x `height` when those are smaller than the
// picture (0 keeps its own size). Safe on any thread.
std::optional<Image> DecodePicture(const void* data, std::size_t size, int width = 0,
                                   int height = 0);

}  // namespace engine
