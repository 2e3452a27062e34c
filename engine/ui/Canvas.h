#pragma once
// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen size
// divided by its scale, so canvas units map onto pixels through the scale, with (0, 0) at the
// bottom-left. Canvases draw in sortingOrder (then creation) order, above the world.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void Awake() override;
  // Pixels per canvas unit (from the scaler on the same object, else 1).
  float scaleFactor() const;
  // True when no canvas sits above it.
  bool isRootCanvas() const;
  // Fits a root canvas to the screen.
  void UpdateRoot();

  // Fits every root canvas of the world to the screen and runs the layout groups.
  static void UpdateCanvases(World& world);
  // The same on the current world (after changing sizes in code).
  static void ForceUpdateCanvases();
  // Active root canvases in drawing order.
  static std::vector<Canvas*> RootCanvases(World& world);
};

// Decides a root canvas's scale from the screen size.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{640, 1137.7778f};
  // 0 fits the width, 1 the height, in between blends them (in log space).
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize

  float ComputeScale(Vec2 screen) const;
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Cuts the drawing and the pointer hits of its subtree to its own rectangle.
class RectMask2D : public Component {
 public:
  void Awake() override;
};

}  // namespace engine::ui
