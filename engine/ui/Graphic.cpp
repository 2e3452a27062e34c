/*
 * Gives UI objects their rect transform and does the rectangle arithmetic that drawing and
 * clipping share.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

void Graphic::Awake() {
  EnsureRectTransform(gameObject());
}

RectTransform* Graphic::rectTransform() const {
  // Null when the object still has a plain transform, so callers have to check.
  return dynamic_cast<RectTransform*>(transform());
}

Rect Graphic::worldRect() const {
  return WorldRectOf(rectTransform());
}

GameObject* CreateUiObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  EnsureRectTransform(go);
  return go;
}

RectTransform* EnsureRectTransform(GameObject* go) {
  if (!go) return nullptr;
  // An existing rect transform is returned as it is, so repeated calls add nothing.
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
  return go->AddComponent<RectTransform>();
}

Rect WorldRectOf(const RectTransform* rt) {
  if (!rt) return {};
  Vec3 c[4];
  rt->GetWorldCorners(c);
  // A turned element's corners are not in axis order, so the minimum and maximum are taken over
  // all four.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that merely share an edge count as apart: spans 0 to 10 and 10 to 20 give width 0.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::ui
