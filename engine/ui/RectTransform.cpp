/*
 * Derives the rectangle and local position on demand from anchors, pivot, anchored position and
 * size delta. Each query climbs through the parents' rectangles, so a parent's new size shows up
 * in its children without being copied to them. The setters change the stored values and then
 * invalidate the world matrix.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::parentRect() const {
  if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return Rect();
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  // Parent width 400, anchors 0.25 and 0.75, size delta -20: the width is 200 - 20 = 180.
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return Rect(-pivot_.x * w, -pivot_.y * h, w, h);
}

Vec3 RectTransform::localPosition() const {
  Rect pr = parentRect();
  float ax0 = pr.x + pr.width * anchorMin_.x, ax1 = pr.x + pr.width * anchorMax_.x;
  float ay0 = pr.y + pr.height * anchorMin_.y, ay1 = pr.y + pr.height * anchorMax_.y;
  // The anchored position is an offset from the point that lies at the pivot's fraction between
  // the two anchors.
  return {ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x,
          ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  // Shifts the anchored position by the difference, so the anchors and size stay as they are.
  Vec3 now = localPosition();
  anchoredPosition_ += Vec2(p.x - now.x, p.y - now.y);
  localPosition_.z = p.z;
  InvalidateWorldMatrix();
}

void RectTransform::SetSize(Vec2 size) {
  Rect pr = parentRect();
  sizeDelta_ = {size.x - pr.width * (anchorMax_.x - anchorMin_.x),
                size.y - pr.height * (anchorMax_.y - anchorMin_.y)};
  InvalidateWorldMatrix();
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x,
          anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // The opposite corner is read before the size changes, which holds it in place while this one
  // moves.
  Vec2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
  InvalidateWorldMatrix();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
  InvalidateWorldMatrix();
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  InvalidateWorldMatrix();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = rect();
  Affine2D m = localToWorldMatrix();
  out[0] = m.Apply({r.x, r.y, 0});
  out[1] = m.Apply({r.x, r.yMax(), 0});
  out[2] = m.Apply({r.xMax(), r.yMax(), 0});
  out[3] = m.Apply({r.xMax(), r.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  Vec3 local = InverseTransformPoint({world.x, world.y, 0});
  // The second test accepts points exactly on the right edge.
  return rect().Contains(local.xy()) ||
         (local.x == rect().xMax() && local.y >= rect().y && local.y <= rect().yMax());
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    pivot_ = r->pivot_;
    anchoredPosition_ = r->anchoredPosition_;
    sizeDelta_ = r->sizeDelta_;
  } else {
    // A plain transform has no anchors, pivot or size to give, so this one keeps its own.
    anchoredPosition_ = other.localPosition().xy();
  }
  InvalidateAll();  // the children lay out in the new rectangle
}

}  // namespace engine
