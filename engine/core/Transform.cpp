/*
 * Computes world matrices from local position, z rotation and scale, and answers questions about
 * the hierarchy. A world matrix is built on demand from the parent's and kept until a change
 * invalidates it, which then spreads down to the children. World-space setters convert into the
 * parent's space and use the local setters, which do the invalidating. The parent and child links
 * live in GameObject, while changes of parent and the order of roots go through the current World.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  // The translation of o is turned and scaled before tx is added: scale 2 with tx 10, times an
  // o.tx of 3, gives 16.
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = o.tz + tz;
  return r;
}

Affine2D Affine2D::Inverse() const {
  Affine2D r;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    // A zero scale has no inverse; undo the translation only.
    r.tx = -tx;
    r.ty = -ty;
    r.tz = -tz;
    return r;
  }
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The translation is undone after the inverted 2x2 part is applied, so it must pass through that
  // part too. Scale 2 with tx 10 inverts to a = 0.5 and tx = -5, which takes 16 back to 3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

Affine2D Affine2D::TRS(Vec3 t, float degrees, Vec3 s) {
  // Most objects are not turned: no trigonometry for them.
  float rad = degrees * mathf::kDeg2Rad;
  float cs = degrees == 0 ? 1.0f : std::cos(rad), sn = degrees == 0 ? 0.0f : std::sin(rad);
  Affine2D m;
  // Scale comes before rotation: at 90 degrees with scale (2, 1), the local x axis maps to about
  // (0, 2). s.z has no part in the matrix.
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = t.x;
  m.ty = t.y;
  m.tz = t.z;
  return m;
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go && go->parent_ ? go->parent_->transform_ : nullptr;
}

Affine2D Transform::localToWorldMatrix() const {
  if (worldValid_) return world_;
  Affine2D local = Affine2D::TRS(localPosition(), localEuler_.z, localScale_);
  Transform* p = parent();
  // The recursion validates the whole parent chain before this matrix is marked valid.
  // InvalidateWorldMatrix relies on that when it stops at a transform that is already invalid.
  world_ = p ? p->localToWorldMatrix() * local : local;
  worldValid_ = true;
  return world_;
}

void Transform::InvalidateWorldMatrix() {
  if (!worldValid_) return;
  worldValid_ = false;
  InvalidateChildren();
}

void Transform::InvalidateChildren() {
  if (GameObject* go = gameObject())
    for (GameObject* child : go->children_)
      if (child->transform_) child->transform_->InvalidateWorldMatrix();
}

Vec3 Transform::position() const {
  // The kept matrix's translation is the parent's matrix applied to the local position.
  const Affine2D& m = localToWorldMatrix();
  return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 pos) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

Vec3 Transform::eulerAngles() const {
  Transform* p = parent();
  // Angles are summed up the chain and not wrapped: 350 under a parent at 20 reads as 370.
  return p ? p->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vec3 e) {
  Transform* p = parent();
  SetLocalEulerAngles(p ? e - p->eulerAngles() : e);
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go) return;
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
  // World values must be read before Reparent; afterwards they would be computed under the new
  // parent.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  World::Current()->Reparent(go, newParent ? newParent->gameObject() : nullptr);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // Under a parent scale of 2, a world scale of 3 becomes a local 1.5. Where the parent's axis
    // is scaled to zero, the world value is used as it is.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    SetLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
}

int Transform::childCount() const {
  GameObject* go = gameObject();
  return go ? static_cast<int>(go->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (!go || index < 0 || index >= static_cast<int>(go->children_.size())) return nullptr;
  return go->children_[index]->transform_;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Transform* next = nullptr;
    for (GameObject* child : cur->gameObject()->children_) {
      // The first match in sibling order wins when names repeat.
      if (!child->dead_ && child->name() == part) {
        next = child->transform_;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) return const_cast<Transform*>(cur);
    start = slash + 1;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  // Roots have no parent list to search, so the world keeps their order.
  if (!go || !go->parent_) return World::Current()->RootSiblingIndex(go);
  auto& sib = go->parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), go) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go) return;
  if (!go->parent_) {
    World::Current()->SetRootSiblingIndex(go, index);
    return;
  }
  auto& sib = go->parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), go));
  // Clamped after the erase, so a too large index means last: with 3 siblings, index 5 becomes 2,
  // the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, go);
}

void Transform::SetAsLastSibling() {
  // Far above a real child count; SetSiblingIndex clamps it to the end.
  SetSiblingIndex(1 << 30);
}

// Starts at this transform, so it counts as a child of itself; SetParent's cycle check tests that
// case separately as well.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

void Transform::CopyFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localEuler_ = other.localEuler_;
  localScale_ = other.localScale_;
  // Skips the early stop of InvalidateWorldMatrix, so children are reached even when this matrix
  // was never computed.
  InvalidateAll();
}

void Transform::InvalidateAll() {
  worldValid_ = false;
  InvalidateChildren();
}

}  // namespace engine
