#pragma once
// The game's own advertising pictures: the local house ads, the house banner's default picture
// and the share icon.
#include "tools/content/ArtSprites.h"

namespace vkc {

bool DrawHouseAdSprites(const PngSink& sink);

}  // namespace vkc
