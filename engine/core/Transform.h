#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The
// game is 2D: rotation about z and x/y scale shape the world matrix; z is
// carried along (added up) for depth.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine transform with a z offset.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
  Affine2D operator*(const Affine2D& o) const;  // this after o
  Affine2D Inverse() const;
  static Affine2D TRS(Vec3 t, float degrees, Vec3 s);
};

class Transform : public Component {
 public:
  Transform() = default;

  virtual Vec3 localPosition() const { return localPosition_; }
  // Setting what is already there keeps every child's kept matrix (a board set each
  // frame to where it stands would otherwise send its thousands of boxes to recompute).
  virtual void SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    InvalidateWorldMatrix();
  }
  Vec3 position() const;
  void SetPosition(Vec3 p);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) {
    if (e == localEuler_) return;
    localEuler_ = e;
    InvalidateWorldMatrix();
  }
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 e);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    InvalidateWorldMatrix();
  }
  Vec3 lossyScale() const;

  // Kept from one call to the next until this transform or one of its parents changes.
  Affine2D localToWorldMatrix() const;
  // Called by whatever changes what the world matrix depends on (the local values, the
  // parent, a parent's rectangle): this one and its children compute it again.
  void InvalidateWorldMatrix();
  Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().Apply(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().Apply(p); }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Transform* parent() const;
  // worldPositionStays keeps the world position, rotation and scale (2D).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name, or a path of names "a/b/c".
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root() const;

  // Copies the local values from another transform (used when a RectTransform replaces it).
  virtual void CopyFrom(const Transform& other);

 protected:
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_ = Vec3::One();
  // Invalidates this one and its children even when this one was invalid already (a
  // transform that takes over from another: the children computed theirs from the old one).
  void InvalidateAll();

 private:
  void InvalidateChildren();
  mutable Affine2D world_;
  // Invalid here means invalid in every child too, so invalidating stops early.
  mutable bool worldValid_ = false;
};

}  // namespace engine
