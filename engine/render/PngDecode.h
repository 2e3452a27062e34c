#pragma once
// PNG straight to RGBA at the size it will be held at. Art halved (or cut by any whole
// factor) for a small target is averaged a few rows at a time while it is read, so the
// full-size picture is never made: no second copy, and no format conversion pass.
#include <cstddef>
#include <optional>

#include "engine/render/Image.h"

namespace engine {

// True when `data` starts with the PNG signature.
bool LooksLikePng(const void* data, std::size_t size);

// Decodes a PNG of any colour type and depth to 8-bit RGBA (16-bit channels keep their high
// byte, a palette's transparency becomes alpha). `width` x `height` below the picture's size
// shrink it as ShrinkImage does; 0 keeps its own size. Nothing (logged) when it does not decode.
// Safe on any thread.
std::optional<Image> DecodePng(const void* data, std::size_t size, int width = 0, int height = 0);

}  // namespace engine
