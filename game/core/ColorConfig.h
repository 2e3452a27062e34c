#pragma once
// Paints its object once, when it first starts, with one of the theme colours of the game
// constants: the first flag set wins (main, button, button UI, brighter, darker).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ColorConfig : public engine::Component {
 public:
  bool isMain = true;
  bool isButton = false;
  bool isButtonUI = false;
  bool isBrighter = false;
  bool isDarker = false;

  void Start() override;

 private:
  // Image, text label and sprite get `c`; a particle effect starts between `c` and white.
  void PaintAll(engine::Color c);
};
