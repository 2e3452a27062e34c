#pragma once
// Pictures of the classic screen's panels: the store's balls (drawn light, tinted by the
// game), the diamond icon and the cells' cards, and the tutorial's pages.
#include "tools/content/ArtSprites.h"

namespace vkc {

constexpr int kBallPictures = 7;

bool DrawStoreSprites(const PngSink& sink);
// One picture per page kind: "lane", "tap", "hold", "health".
bool DrawTutorialSprites(const PngSink& sink);
const char* const* TutorialPictureKinds(int* count);

}  // namespace vkc
