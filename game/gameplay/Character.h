#pragma once
// A singing figure on the stage: turns gameplay events into animator
// triggers, keeps animation speeds on the beat and tints itself on a miss.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/TickReceiver.h"

class Character : public engine::Component, public ITickReceiver {
 public:
  engine::Ref<engine::Animator> animator;
  engine::AnimationClipPtr idleClip;
  std::vector<engine::AnimationClipPtr> singLongClip;
  float idleSpeedScale = 1;
  engine::SpriteRef icon;
  engine::SpriteRef iconDie;
  float offsetShowCam = 1;
  engine::Ref<engine::Transform> footTranform;
  engine::Ref<engine::Transform> focusCameraTranform;
  engine::Color colorChangeWhenMiss = engine::Color::FromBytes(85, 40, 193, 255);
  // Lanes 0/3 and 4/7 trade places while the two characters are swapped.
  bool swapLanes = false;

  float focusScale = 1;
  float idleSpeed = 1;
  float lastBpm = 0;
  engine::Ref<engine::SpriteRenderer> bodyRenderer;
  engine::Color normalColour = engine::Color::White();

  void Awake() override;

  void Sing(int lane);
  void SingLongStart(int lane);
  void SingLongEnd(int lane);
  void MissNote(int lane);
  void Idle(int bpm);
  void Tick(int bpm) override { Idle(bpm); }

  engine::Vec3 GetCenterPosition() const;
  engine::Vec3 GetLeftPosition() const;
  engine::Vec3 GetRightPosition() const;
  engine::Vec3 GetBottomPosition() const;
  engine::Vec3 GetFootPosition() const;
  // World box of what is seen of the figure: its picture less the see-through margins (as
  // measured on the picture it had when created).
  engine::Rect GetFigureBounds() const;
  void SetPosition(engine::Vec3 point);
  engine::Transform* GetFocusTransform() const { return focusCameraTranform.get(); }
  engine::Vec3 GetFocusScale() const;
  int GetSortingOrder() const;
  void SetSortingOrder(int order);

  int MapLane(int lane) const;

 private:
  bool Has(const std::string& name) const;
  // Fires prefix + mapped lane; falls back to the low two bits for lanes 4+.
  void FireLane(const std::string& prefix, int lane, bool fallback);
  void ResetLongTriggers();
  void SetTint(engine::Color c);
  void MeasureFigure();
  // The seen part of the figure's picture, as a share of the picture's box.
  engine::Rect figureShare_{0, 0, 1, 1};
};
