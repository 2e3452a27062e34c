#pragma once
// Picture motions: a beat pulse, picture-by-picture animation and parallax following.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/gameplay/TickReceiver.h"

// On each beat: jump to the base scale, grow to `scale` over `time`, then back over `time`.
class ImageScaleTick : public engine::Component, public ITickReceiver {
 public:
  engine::Vec2 scale{1, 1};
  float time = 0.5f;
  void Start() override;
  void OnDestroy() override;
  // The beat source calls this; the beats per minute are not used.
  void Tick(int bpm) override;

 private:
  engine::Vec2 baseScale_{1, 1};
};

// Shows `spriteList` one picture after another on the image and/or sprite of its object.
class ImageAnimate : public engine::Component {
 public:
  std::vector<engine::SpriteRef> spriteList;
  float timeChange = 0.1f;
  bool isLoop = true;
  bool autoPlay = true;

  void Start() override;
  void Update() override;
  void Play();
  void Stop();
  bool isPlaying() const { return isPlaying_; }
  int frameIndex() const { return frameIndex_; }

 private:
  void Show(int index);
  engine::Ref<engine::ui::Image> image_;
  engine::Ref<engine::SpriteRenderer> sprite_;
  float elapsed_ = 0;
  int frameIndex_ = 0;
  bool isPlaying_ = false;
};

// Moves with the followed object, scaled by the multiplier: the gameplay background unless
// the layout names another.
class ParallaxBackground : public engine::Component {
 public:
  float parallaxEffectMultiplier = 0;
  engine::Ref<engine::Transform> followTarget;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vec3 lastPosition_;
  bool following_ = false;
};
