#include "game/gameplay/LaneKey.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void LaneKey::MoveTo(float target, bool thenBack) {
  from_ = offset_;
  to_ = target;
  t_ = 0;
  thenBack_ = thenBack;
}

void LaneKey::PlayOnce() {
  isLoop = false;
  isPlaying = true;
  glowLeft_ = 2 * kMoveSeconds;
  MoveTo(kDip, true);
}

void LaneKey::StartLoop() {
  isLoop = true;
  isPlaying = true;
  MoveTo(kDip, false);
}

void LaneKey::StopLoop() {
  isLoop = false;
  isPlaying = false;
  glowLeft_ = 0;
  MoveTo(0, false);
}

void LaneKey::Update() {
  const float dt = engine::Time::deltaTime();
  if (t_ < 1) {
    t_ = std::min(1.0f, t_ + dt / kMoveSeconds);
    offset_ = from_ + (to_ - from_) * t_;
    if (t_ >= 1 && thenBack_) MoveTo(0, false);
    engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, offset_, p.z});
  }
  if (!isLoop && glowLeft_ > 0) {
    glowLeft_ -= dt;
    if (glowLeft_ <= 0) isPlaying = false;
  }
  if (glow) glow->SetEnabled(isPlaying);
}
