#pragma once
// Entrance animation: each time the element is enabled it comes in from its hidden state
// (zoomed, shaken or moved away) back to its layout state; disabling hides it again.
// ShowAnimation works on a UI rectangle's anchored position, ShowAnimationTranform on a
// transform's local position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

enum class ShowAnimType {
  ZOOM_IN,
  ZOOM_OUT,
  SHAKE,
  MOVE_FROM_BOTTOM,
  MOVE_FROM_TOP,
  MOVE_FROM_LEFT,
  MOVE_FROM_RIGHT
};

class ShowAnimationBase : public engine::Component {
 public:
  ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
  float timeAnim = 0.5f;
  float maxZoom = 5;
  float minZoom = 0;
  float maxWidth = 3000;
  float maxHeight = 3000;
  engine::Vec3 baseScale;
  engine::Vec2 basePosition;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ApplyHidden();
  void PlayShow();

 protected:
  virtual bool BindTarget() = 0;
  virtual engine::Transform* target() const = 0;
  virtual engine::Vec2 position() const = 0;
  virtual void SetPosition(engine::Vec2 p) = 0;
};

class ShowAnimation : public ShowAnimationBase {
 public:
  engine::Ref<engine::RectTransform> animTarget;

 protected:
  bool BindTarget() override;
  engine::Transform* target() const override;
  engine::Vec2 position() const override;
  void SetPosition(engine::Vec2 p) override;
};

class ShowAnimationTranform : public ShowAnimationBase {
 public:
  engine::Ref<engine::Transform> animTarget;

 protected:
  bool BindTarget() override;
  engine::Transform* target() const override;
  engine::Vec2 position() const override;
  void SetPosition(engine::Vec2 p) override;
};
