#pragma once
// Note boxes, tap keys, UI pictures, stage backgrounds and props, song discs.
#include <functional>
#include <string>

#include "tools/content/Scenery.h"

namespace vkc {

constexpr int kNoteSize = 160;

// Receives each picture: resource path without extension, PNG bytes.
using PngSink = std::function<bool(const std::string& path, const std::string& png)>;

bool DrawNoteSprites(const PngSink& sink);
bool DrawUiSprites(const PngSink& sink);
bool DrawStageSprites(const SceneryLook& look, const PngSink& sink);
std::string DrawDisc(const Rgb& color, const Rgb& label);

// Lane colours: 0 left, 1 down, 2 up, 3 right.
Rgb LaneColor(int lane);

}  // namespace vkc
