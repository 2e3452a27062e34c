#pragma once
// Makes a picture smaller by averaging the source pixels each new pixel covers, weighted by
// alpha, so transparent edges do not darken.
#include "engine/render/Image.h"

namespace engine {

// `width` and `height` at most the picture's own (larger values are clamped), at least 1.
Image ShrinkImage(const Image& source, int width, int height);

// `pixels` scaled by `scale` (rounded, at least 1; unchanged for a scale of 1 or more).
int ScaledSize(int pixels, float scale);

}  // namespace engine
