#pragma once
// Base of every drawn UI element: a colour, a tint that selectables drive, and whether it
// catches pointer events. Drawn by the UI pass inside its canvas, in hierarchy order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

// Where and how one element is drawn this frame.
struct UiDrawContext {
  Renderer* renderer = nullptr;
  int screenHeight = 0;
  float alpha = 1;  // product of the canvas groups above
  bool clipped = false;
  Rect clip;  // world rectangle the element is cut to, when clipped

  // World rectangle to target pixels from the top-left.
  Rect ToPixels(Rect world) const {
    return {world.x, static_cast<float>(screenHeight) - world.yMax(), world.width, world.height};
  }
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies `color` when drawn; selectables show their state through it.
  Color tint = Color::White();

  void Awake() override;
  RectTransform* rectTransform() const;
  Color drawColor() const { return color * tint; }
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Axis-aligned world rectangle of the element.
  Rect worldRect() const;
  // Size the element would like (layout groups read it); negative = no preference.
  virtual Vec2 preferredSize() { return {-1, -1}; }
  virtual void DrawUI(const UiDrawContext& ctx) = 0;
};

// Creates a UI object (with a rect transform) under `parent`.
GameObject* CreateUiObject(const std::string& name, Transform* parent = nullptr);
// Makes sure the object is laid out by a rect transform; returns it.
RectTransform* EnsureRectTransform(GameObject* go);
// World rectangle (bounding box of the corners) of a rect transform.
Rect WorldRectOf(const RectTransform* rt);
// Overlap of two rectangles (empty when they do not touch).
Rect Intersect(Rect a, Rect b);

}  // namespace engine::ui
