#pragma once
// Walks the active canvases in drawing order and lists every visible element with the alpha,
// raycast blocking and clip it inherits. The UI pass draws the list front to back order
// reversed; the event system hits it from the top.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

// Bottom-most first.
std::vector<UiDrawItem> CollectDrawItems(World& world);

}  // namespace engine::ui
