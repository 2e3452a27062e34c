/*
 * Collects the active RectTransform children in sibling order, then sizes and places them in rows
 * centred on anchored position zero, working everything out afresh on each call.
 */
#include "game/ui/GridCells.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void GridCells::Arrange() {
  std::vector<engine::RectTransform*> cells;
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(child)) cells.push_back(rt);
  }
  // At least one column, as the row count divides by it.
  const int cols = std::max(1, columns);
  const int count = static_cast<int>(cells.size());
  // Rounds up: 7 cells in 3 columns need 3 rows.
  const int rows = (count + cols - 1) / cols;
  const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  for (int i = 0; i < count; ++i) {
    const int row = i / cols, col = i % cols;
    // A short last row is centred too.
    const int inRow = std::min(cols, count - row * cols);
    // For those 7 cells the last row holds one, so its x is 0, while a full row runs from -stepX
    // to stepX.
    const float x = (col - (inRow - 1) / 2.0f) * stepX;
    const float y = ((rows - 1) / 2.0f - row) * stepY;
    cells[static_cast<size_t>(i)]->SetSizeDelta(cellSize);
    cells[static_cast<size_t>(i)]->SetAnchoredPosition({x, y});
  }
}
