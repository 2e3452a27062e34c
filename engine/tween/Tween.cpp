/*
 * Keeps a tween's clock and turns elapsed time into cycles, rendered values and callbacks. Step
 * adds frame time and SeekTo places the tween at a given time; both go through Begin, which reads
 * the start values once, to Advance, which renders the current cycle or hands over to Finish. User
 * callbacks can kill the tween midway, so active_ is tested again after several of them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Frame steps add up in floating point; a hair short of the end still counts as the end.
constexpr double kEndSlack = 1e-5;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
  delay_ = delayLeft_ = std::max(0.0f, seconds);
  return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return shared_from_this();
}
TweenPtr Tween::SetId(std::string id) {
  id_ = std::move(id);
  return shared_from_this();
}
TweenPtr Tween::SetTarget(Ref<Object> target) {
  target_ = std::move(target);
  return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
  relative_ = relative;
  return shared_from_this();
}
TweenPtr Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return shared_from_this();
}
TweenPtr Tween::OnStart(Callback cb) {
  onStart_ = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback cb) {
  onUpdate_ = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback cb) {
  onStepComplete_ = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnComplete(Callback cb) {
  onComplete_ = std::move(cb);
  return shared_from_this();
}
TweenPtr Tween::OnKill(Callback cb) {
  onKill_ = std::move(cb);
  return shared_from_this();
}

float Tween::FullDuration() const {
  return delay_ + Duration() * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

float Tween::Progress(float loopTime, int loop) const {
  const float d = Duration();
  float t = d > 0 ? loopTime / d : 1;
  // Mirrored before easing: a quarter into an odd cycle is eased at 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
  return EaseValue(ease_, t);
}

void Tween::Begin() {
  if (started_) return;
  started_ = true;
  Startup();
  if (onStart_) onStart_();
}

void Tween::Step(float seconds) {
  if (!active_ || paused_ || completed_) return;
  if (TargetGone()) {
    Kill(false);
    return;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > kEndSlack) return;
    // Time left over from the delay goes into the first cycle: 0.1 s of delay and a 0.25 s step
    // leave 0.15 s.
    seconds = std::max(0.0f, -delayLeft_);
    delayLeft_ = 0;
  }
  Begin();
  if (!active_) return;
  elapsed_ += seconds;
  Advance();
}

void Tween::Advance() {
  const double d = Duration();
  // A zero duration ends at once, even when endless, since the division below needs d above zero.
  if (d <= 0 || (loops_ >= 0 && elapsed_ >= d * loops_ - kEndSlack)) {
    Finish();
    return;
  }
  const int loop = static_cast<int>(std::floor(elapsed_ / d));
  // A long step can cross several cycles, and each still gets its wrap and callback: with d = 1,
  // elapsed 2.5 closes cycles 0 and 1, then renders cycle 2 at 0.5.
  while (completedLoops_ < loop) {
    OnLoopWrap(completedLoops_);
    ++completedLoops_;
    if (onStepComplete_) onStepComplete_();
    if (!active_) return;
  }
  Render(static_cast<float>(elapsed_ - loop * d), loop);
  if (onUpdate_) onUpdate_();
}

void Tween::Finish() {
  const float d = Duration();
  const int last = loops_ < 0 ? completedLoops_ : loops_ - 1;
  while (completedLoops_ < last) {
    OnLoopWrap(completedLoops_);
    ++completedLoops_;
    if (onStepComplete_) onStepComplete_();
    if (!active_) return;
  }
  elapsed_ = static_cast<double>(d) * (last + 1);
  Render(d, last);
  completedLoops_ = last + 1;
  completed_ = true;
  if (onUpdate_) onUpdate_();
  if (onStepComplete_) onStepComplete_();
  if (onComplete_) onComplete_();
  // A sequence's child stays active after completing, so the next cycle can rewind it.
  if (autoKill_ && !inSequence_) Kill(false);
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete && !completed_ && !TargetGone()) {
    delayLeft_ = 0;
    Begin();
    const bool autoKill = autoKill_;
    // Held off so Finish does not kill the tween itself; the kill below then runs once, with the
    // flag restored.
    autoKill_ = false;
    Finish();
    autoKill_ = autoKill;
  }
  if (!active_) return;  // a completion callback may have killed it already
  active_ = false;
  OnKilled();
  if (onKill_) onKill_();
}

void Tween::Complete() {
  if (!active_ || completed_) return;
  delayLeft_ = 0;
  Begin();
  Finish();
}

void Tween::Rewind() {
  // Before Begin there are no start values to render. started_ stays set, so a replay reuses them
  // and skips onStart_.
  if (!started_ || !active_) return;
  elapsed_ = 0;
  completed_ = false;
  completedLoops_ = 0;
  if (!TargetGone()) Render(0, 0);
}

void Tween::SeekTo(float time) {
  if (!active_) return;
  if (TargetGone()) {
    active_ = false;
    return;
  }
  if (time < delay_) {
    Rewind();
    return;
  }
  Begin();
  const double e = static_cast<double>(time) - delay_;
  if (e < elapsed_) Rewind();
  // A finished child stops writing, so a later child in the sequence can drive the same value.
  if (completed_) return;
  elapsed_ = e;
  Advance();
}

}  // namespace engine
