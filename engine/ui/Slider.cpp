/*
 * Keeps one number within its bounds and turns it into anchors for the fill and the handle. A
 * press or drag becomes a fraction of the track, then a value through SetNormalizedValue and
 * SetValue, which cleans it, redraws and only then tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clean(float v) const {
  // The bounds may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal bounds leave no span to divide by, so the slider shows as empty.
  if (maxValue == minValue) return 0;
  return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(mathf::Lerp(minValue, maxValue, n));
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 screen) {
  // Measured along the fill's parent when there is one (the fill area), else the slider.
  RectTransform* area = nullptr;
  if (fillRect) area = dynamic_cast<RectTransform*>(fillRect->parent());
  if (!area && handleRect) area = dynamic_cast<RectTransform*>(handleRect->parent());
  if (!area) area = dynamic_cast<RectTransform*>(transform());
  if (!area) return;
  Rect r = WorldRectOf(area);
  float n = vertical() ? (r.height > 0 ? (screen.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (screen.x - r.x) / r.width : 0);
  n = mathf::Clamp01(n);
  // The fraction was measured from the left or the bottom. A press at 0.25 on a RightToLeft slider
  // from 0 to 10 becomes 0.75, hence 7.5.
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = vertical() ? 1 : 0;
  auto setAxis = [axis](Vec2 v, float a) {
    if (axis == 0)
      v.x = a;
    else
      v.y = a;
    return v;
  };
  if (RectTransform* f = fillRect.get()) {
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    Vec2 mn = setAxis(f->anchorMin(), reversed() ? 1 - n : 0);
    Vec2 mx = setAxis(f->anchorMax(), reversed() ? 1 : n);
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    float a = reversed() ? 1 - n : n;
    h->SetAnchors(setAxis(h->anchorMin(), a), setAxis(h->anchorMax(), a));
  }
}

}  // namespace engine::ui
