#pragma once
// Endless little motions authors put on elements: pulsing, spinning, random shakes and a
// side-to-side drift.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Pulses: scale up by `scale` over `time`, back over `time`, rest `delayTime`, forever.
class ScaleInOut : public engine::Component {
 public:
  float time = 2;
  float delayTime = 2;
  float scale = 1.1f;
  void Start() override;
  void OnDestroy() override;
};

// Turns a full circle about its forward axis every `timePerLoop` seconds.
class RotationLoop : public engine::Component {
 public:
  float timePerLoop = 10;
  void Start() override;
  void OnDestroy() override;
};

// After a random pause (drawn once between minTime and maxTime), shakes its rotation.
class ShakeRandom : public engine::Component {
 public:
  float minTime = 3;
  float maxTime = 6;
  float timeShake = 1;
  engine::Vec3 strengthRotate{0, 0, 70};
  void Start() override;
  void OnDestroy() override;
  float shakeDelay() const { return shakeDelay_; }

 private:
  float shakeDelay_ = 4;
};

// Drifts its x between -range and +range on a cosine; phase and direction are drawn anew
// on every enabling.
class MovingLoopBase : public engine::Component {
 public:
  float range = 3;
  float speed = 2;
  void OnEnable() override;
  void Update() override;
  float phase() const { return phase_; }
  // x for the scaled game time `t`.
  float XAt(float t) const;

 protected:
  virtual void ApplyX(float x) = 0;

 private:
  float phase_ = 0;
};

class MovingLoop : public MovingLoopBase {
 protected:
  void ApplyX(float x) override;
};

class MovingLopUI : public MovingLoopBase {
 public:
  void OnEnable() override;

 protected:
  void ApplyX(float x) override;

 private:
  engine::Ref<engine::RectTransform> rect_;
};
