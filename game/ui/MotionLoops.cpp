/*
 * Runs the pulse, the spin and the shake as looping tweens set up once in Start, and the drift as
 * a formula evaluated in each Update. Each tween carries its component as target, so that
 * OnDestroy can kill it by that target; otherwise it could go on driving a transform that is gone.
 */
#include "game/ui/MotionLoops.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::TweenManager;
using engine::Tweens;
using engine::Vec3;

void ScaleInOut::Start() {
  const Vec3 base = transform()->localScale();
  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Scale(transform(), base * scale, time))
      .Append(Tweens::Scale(transform(), base, time))
      .AppendInterval(delayTime);
  seq->SetLoops(-1)->SetTarget(this);
}

void ScaleInOut::OnDestroy() {
  TweenManager::KillTarget(this);
}

void RotationLoop::Start() {
  // Linear easing keeps the turning speed even where one loop joins the next.
  Tweens::LocalRotate(transform(), Vec3(0, 0, 360), timePerLoop, engine::RotateMode::LocalAxisAdd)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(10000)
      ->SetTarget(this);
}

void RotationLoop::OnDestroy() {
  TweenManager::KillTarget(this);
}

void ShakeRandom::Start() {
  shakeDelay_ = engine::Random::Range(minTime, maxTime);
  auto seq = Tweens::NewSequence();
  // The pause is part of the loop, so the same drawn delay comes before each shake.
  seq->AppendInterval(shakeDelay_)
      .Append(Tweens::ShakeRotation(transform(), timeShake, strengthRotate, 10, 90, true));
  seq->SetLoops(1000)->SetTarget(this);
}

void ShakeRandom::OnDestroy() {
  TweenManager::KillTarget(this, false);
}

void MovingLoopBase::OnEnable() {
  const float r1 = engine::Random::value();
  const float r2 = engine::Random::value();
  // A speed of 0 would make the phase infinite; such an element simply stays at one end.
  phase_ = speed != 0 ? r1 / speed : 0;
  speed *= r2 > 0.5f ? 1.0f : -1.0f;
}

float MovingLoopBase::XAt(float t) const {
  // Brings the cosine from -1..1 to 0..1. With range 3, a cosine of 1 gives x = 3, 0 gives 0 and
  // -1 gives -3.
  const float k = (std::cos((t + phase_) * speed) + 1) / 2;
  return engine::mathf::Lerp(-range, range, k);
}

void MovingLoopBase::Update() {
  ApplyX(XAt(engine::Time::time()));
}

void MovingLoop::ApplyX(float x) {
  const Vec3 p = transform()->position();
  transform()->SetPosition({x, p.y, p.z});
}

void MovingLopUI::OnEnable() {
  rect_ = dynamic_cast<engine::RectTransform*>(transform());
  MovingLoopBase::OnEnable();
}

void MovingLopUI::ApplyX(float x) {
  // Without a RectTransform the element stays where it is.
  if (!rect_) return;
  rect_->SetAnchoredPosition({x, rect_->anchoredPosition().y});
}
