#pragma once
// Places the active children of an element in rows of a fixed number of columns, centred,
// top row first. Cells made at run time (store balls) take their places at the next frame
// or at once with Arrange.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GridCells : public engine::Component {
 public:
  int columns = 3;
  engine::Vec2 cellSize{160, 200};
  engine::Vec2 spacing{12, 12};

  void LateUpdate() override { Arrange(); }
  void Arrange();
};
