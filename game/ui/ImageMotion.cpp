/*
 * Gives pictures three separate kinds of motion: a scale pulse on a tick, a player that steps
 * through a sprite list, and a background that moves with another object. The pulse and the
 * background tag their tweens with the component, and OnDestroy kills them by that tag. The sprite
 * player uses no tweens and keeps its own clock in Update.
 */
#include "game/ui/ImageMotion.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"

using engine::TweenManager;
using engine::Tweens;
using engine::Vec3;

void ImageScaleTick::Start() {
  const Vec3 s = transform()->localScale();
  baseScale_ = {s.x, s.y};
}

void ImageScaleTick::OnDestroy() {
  TweenManager::KillTarget(this);
}

// Starts from the scale recorded in Start, takes `time` to reach `scale` and as long again to
// return, so a `time` of 0.1 gives a 0.2 second pulse whatever the bpm.
void ImageScaleTick::Tick(int /*bpm*/) {
  engine::Transform* t = transform();
  t->SetLocalScale({baseScale_.x, baseScale_.y, 0});
  engine::Ref<engine::Transform> ref(t);
  const Vec3 base{baseScale_.x, baseScale_.y, 0};
  const float back = time;
  engine::Ref<ImageScaleTick> self(this);
  Tweens::Scale(t, Vec3(scale.x, scale.y, 0), time)
      ->SetTarget(this)
      ->OnComplete([ref, base, back, self] {
        if (ref && self) Tweens::Scale(ref.get(), base, back)->SetTarget(self.get());
      });
}

void ImageAnimate::Start() {
  image_ = GetComponent<engine::ui::Image>();
  sprite_ = GetComponent<engine::SpriteRenderer>();
  if (autoPlay) Play();
}

void ImageAnimate::Play() {
  elapsed_ = 0;
  frameIndex_ = 0;
  isPlaying_ = true;
}

void ImageAnimate::Stop() {
  isPlaying_ = false;
  if (spriteList.empty()) return;  // nothing to show as the last picture
  // The order of the list matters: the dialogue portraits put the plain icon last, so a stopped
  // portrait rests on it.
  frameIndex_ = static_cast<int>(spriteList.size()) - 1;
  Show(frameIndex_);
}

void ImageAnimate::Show(int index) {
  const engine::SpriteRef& s = spriteList[static_cast<size_t>(index)];
  if (image_) image_->sprite = s;
  if (sprite_) sprite_->sprite = s;
}

void ImageAnimate::Update() {
  const int count = static_cast<int>(spriteList.size());
  if (count == 0 || (!image_ && !sprite_) || timeChange <= 0 || !isPlaying_ ||
      (!isLoop && frameIndex_ > count))
    return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ <= timeChange) return;
  // Subtracting keeps the remainder: with a step of 0.09, an elapsed 0.10 carries 0.01 over. One
  // Update advances by one picture at most.
  elapsed_ -= timeChange;
  // The index keeps rising while looping, so with 4 pictures index 5 shows picture 1.
  Show(frameIndex_ % count);
  ++frameIndex_;
  if (frameIndex_ >= count && !isLoop) isPlaying_ = false;
}

void ParallaxBackground::Start() {
  if (!followTarget && GameStatic::ins && GameStatic::ins->gameController &&
      GameStatic::ins->gameController->background)
    followTarget = GameStatic::ins->gameController->background->transform();
  if (!followTarget) {
    engine::Log::Warning("ParallaxBackground on '" + gameObject()->name() +
                         "': no background to follow");
    return;
  }
  // Taken now so that the first LateUpdate measures movement since Start, not the distance from
  // the origin.
  lastPosition_ = followTarget->position();
  following_ = true;
}

void ParallaxBackground::LateUpdate() {
  if (!following_ || !followTarget) return;
  const Vec3 now = followTarget->position();
  // Only the change since the last frame is passed on, so this object keeps its own place: a move
  // of 2 with a multiplier of 0.5 shifts it by 1.
  const Vec3 delta = now - lastPosition_;
  Tweens::Move(transform(), transform()->position() + delta * parallaxEffectMultiplier,
               engine::Time::deltaTime())
      ->SetTarget(this);
  lastPosition_ = now;
}

void ParallaxBackground::OnDestroy() {
  TweenManager::KillTarget(this);
}
