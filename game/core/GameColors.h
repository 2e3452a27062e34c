#pragma once
// The box colours chosen by a count (indices 0-13 of `boxColors`).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameColors : public engine::Component {
 public:
  static inline engine::Ref<GameColors> ins;

  std::vector<engine::Color> boxColors = std::vector<engine::Color>(14, engine::Color::White());

  void Start() override { ins = this; }
  // White when the list is shorter than the band's index.
  engine::Color getBoxColor(int count) const;
  static int BoxColorIndex(int count);
};
