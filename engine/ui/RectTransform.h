#pragma once
// A transform laid out inside its parent's rectangle by anchors, pivot,
// anchored position and size delta. Its local position follows from them.
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    InvalidateWorldMatrix();
  }
  void SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    InvalidateWorldMatrix();
  }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    InvalidateWorldMatrix();
  }
  void SetPivot(Vec2 v) {
    pivot_ = v;
    InvalidateWorldMatrix();
  }
  void SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    InvalidateWorldMatrix();
  }
  // The size changes where the children sit: they are laid out in this rectangle.
  void SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    InvalidateWorldMatrix();
  }
  // Sets the size along the anchors (for point anchors, the size itself).
  void SetSize(Vec2 size);

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretch over the whole parent with no margins.
  void StretchToParent();

  // The rectangle in this transform's own space (origin at the pivot).
  Rect rect() const;
  // The parent's rectangle, or an empty one at the origin for a root.
  Rect parentRect() const;
  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec3 out[4]) const;
  bool ContainsWorldPoint(Vec2 world) const;

  Vec3 localPosition() const override;
  void SetLocalPosition(Vec3 p) override;
  void CopyFrom(const Transform& other) override;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
