#pragma once
// The pixel size a PNG or JPEG says it has, read from its header before anything
// is decoded, so a small download cannot ask for a huge picture.
#include <cstddef>
#include <optional>

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Nothing for other formats or a damaged header.
std::optional<PixelSize> PeekImageSize(const void* data, std::size_t size);

}  // namespace engine
