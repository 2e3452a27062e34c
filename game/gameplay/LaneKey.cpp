/*
 * Moves a lane's key down and up and shows its pressed look. The press methods only set targets
 * and timers, and Update then advances the offset, the glow and the face each frame. A single
 * press ends by its own timer, while a loop lasts until StopLoop.
 */
#include "game/gameplay/LaneKey.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void LaneKey::MoveTo(float target, bool thenBack) {
  // Starts from the present offset, so a press during a move does not make the key jump.
  from_ = offset_;
  to_ = target;
  t_ = 0;
  thenBack_ = thenBack;
}

void LaneKey::StopFrames() {
  if (stopFrames) stopFrames();
}

void LaneKey::PlayOnce() {
  if (playFrames) playFrames();
  pressAge_ = 0;
  isLoop = false;
  isPlaying = true;
  // Covers the dip and the return, 0.2 s together.
  glowLeft_ = 2 * kMoveSeconds;
  MoveTo(kDip, true);
}

void LaneKey::StartLoop() {
  if (playFrames) playFrames();
  pressAge_ = 0;
  isLoop = true;
  isPlaying = true;
  MoveTo(kDip, false);
}

void LaneKey::StopLoop() {
  StopFrames();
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
    // Restarts the move towards 0 with thenBack off, so the key comes to rest after one return.
    if (t_ >= 1 && thenBack_) MoveTo(0, false);
    engine::Vec3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, offset_, p.z});
  }
  if (!isLoop && glowLeft_ > 0) {
    glowLeft_ -= dt;
    if (glowLeft_ <= 0) {
      isPlaying = false;
      StopFrames();
    }
  }
  if (glow) glow->SetEnabled(isPlaying);
  ShowFace(dt);
}

void LaneKey::ShowFace(float dt) {
  if (!face) return;
  if (!isPlaying || pressFrames.empty()) {
    face->sprite = idleSprite;
    return;
  }
  if (playFrames) return;  // the frame animation shows the press
  // The frames play once; a held key stays on the last.
  const int frame = std::min(static_cast<int>(pressAge_ / kFrameSeconds),
                             static_cast<int>(pressFrames.size()) - 1);
  // An age of 0.12 s at 0.05 s a frame shows index 2. The age grows only after the choice, so a
  // new press starts on frame 0.
  face->sprite = pressFrames[static_cast<std::size_t>(frame)];
  pressAge_ += dt;
}
