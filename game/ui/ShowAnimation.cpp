/*
 * Plays an element in when it is enabled and returns it to its hidden state when it is disabled.
 * The base class holds the timing and the choice of effect, while the two subclasses decide which
 * kind of position is read and written. Awake records the resting scale and position before
 * hiding, and later moves are measured from these, so the element must be in its layout place when
 * Awake runs.
 */
#include "game/ui/ShowAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::Vec2;
using engine::Vec3;

void ShowAnimationBase::Awake() {
  baseScale = transform()->localScale();
  // Binding comes before position(), which gives (0, 0) without a target. If it fails the
  // component stays idle, since ApplyHidden and PlayShow return on a null target.
  if (!BindTarget()) return;
  basePosition = position();
  ApplyHidden();
}

void ShowAnimationBase::OnEnable() {
  PlayShow();
}

void ShowAnimationBase::OnDisable() {
  ApplyHidden();
}

void ShowAnimationBase::OnDestroy() {
  // The move tweens call back through this pointer, so they must end before the component does.
  engine::TweenManager::KillTarget(this);
}

void ShowAnimationBase::ApplyHidden() {
  engine::Transform* t = target();
  if (!t) return;
  // A show still running would pull the element back out of hiding.
  engine::TweenManager::KillTarget(this);
  switch (showAnimType) {
    case ShowAnimType::ZOOM_IN:
      // ZOOM_IN starts large and shrinks, from 5 times the base scale by default; ZOOM_OUT grows
      // from 0 times.
      t->SetLocalScale(baseScale * maxZoom);
      break;
    case ShowAnimType::ZOOM_OUT:
      t->SetLocalScale(baseScale * minZoom);
      break;
    case ShowAnimType::SHAKE:
      break;
    case ShowAnimType::MOVE_FROM_BOTTOM:
      // Offsets count from basePosition, not from the present place, so hiding twice moves no
      // further: with a resting y of 100 and maxHeight 3000 it is -2900 each time.
      SetPosition({position().x, basePosition.y - maxHeight});
      break;
    case ShowAnimType::MOVE_FROM_TOP:
      SetPosition({position().x, basePosition.y + maxHeight});
      break;
    case ShowAnimType::MOVE_FROM_LEFT:
      SetPosition({basePosition.x - maxWidth, position().y});
      break;
    case ShowAnimType::MOVE_FROM_RIGHT:
      SetPosition({basePosition.x + maxWidth, position().y});
      break;
  }
}

void ShowAnimationBase::PlayShow() {
  engine::Transform* t = target();
  if (!t) return;
  engine::TweenPtr tween;
  // The setter reads the other axis afresh at every step, so a change made to x during a vertical
  // move is kept.
  auto moveY = [this](float to) {
    return engine::Tweens::To<float>([this] { return position().y; },
                                     [this](const float& y) {
                                       SetPosition({position().x, y});
                                     },
                                     to, timeAnim);
  };
  auto moveX = [this](float to) {
    return engine::Tweens::To<float>([this] { return position().x; },
                                     [this](const float& x) {
                                       SetPosition({x, position().y});
                                     },
                                     to, timeAnim);
  };
  switch (showAnimType) {
    case ShowAnimType::ZOOM_IN:
    case ShowAnimType::ZOOM_OUT:
      // Both zooms end at the same scale; only the start left by ApplyHidden differs.
      tween = engine::Tweens::Scale(t, baseScale, timeAnim);
      break;
    case ShowAnimType::SHAKE:
      tween = engine::Tweens::ShakeRotation(t, timeAnim, Vec3(0, 0, 10), 10, 45, true);
      break;
    case ShowAnimType::MOVE_FROM_BOTTOM:
    case ShowAnimType::MOVE_FROM_TOP:
      tween = moveY(basePosition.y);
      break;
    case ShowAnimType::MOVE_FROM_LEFT:
    case ShowAnimType::MOVE_FROM_RIGHT:
      tween = moveX(basePosition.x);
      break;
  }
  // KillTarget(this) finds the tween by this tag.
  if (tween) tween->SetTarget(this);
}

bool ShowAnimation::BindTarget() {
  // The cast gives null on an object with a plain transform, and the false result tells Awake to
  // stop.
  animTarget = dynamic_cast<engine::RectTransform*>(transform());
  return static_cast<bool>(animTarget);
}
engine::Transform* ShowAnimation::target() const {
  return animTarget.get();
}
Vec2 ShowAnimation::position() const {
  return animTarget ? animTarget->anchoredPosition() : Vec2();
}
void ShowAnimation::SetPosition(Vec2 p) {
  if (animTarget) animTarget->SetAnchoredPosition(p);
}

bool ShowAnimationTranform::BindTarget() {
  animTarget = transform();
  return static_cast<bool>(animTarget);
}
engine::Transform* ShowAnimationTranform::target() const {
  return animTarget.get();
}
Vec2 ShowAnimationTranform::position() const {
  return animTarget ? animTarget->localPosition().xy() : Vec2();
}
void ShowAnimationTranform::SetPosition(Vec2 p) {
  if (!animTarget) return;
  // Positions here have only x and y, so the present z is read and written back unchanged.
  const Vec3 now = animTarget->localPosition();
  animTarget->SetLocalPosition({p.x, p.y, now.z});
}
