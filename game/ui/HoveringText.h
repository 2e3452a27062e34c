#pragma once
// A label that follows a target object, optionally kept inside the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/gameplay/FloatingScoreText.h"

class HoveringText : public engine::Component, public FloatingScoreText {
 public:
  engine::Ref<engine::ui::Text> guiText;
  engine::Ref<engine::Transform> target;
  engine::Vec3 offset{0, 1, 0};
  bool keepOnScreen = false;
  float screenMargin = 0.05f;
  bool useMainCamera = true;
  engine::Ref<engine::Camera> cameraToUse;
  engine::Ref<engine::Camera> viewCamera;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::Transform> cameraTransform;

  void Start() override;
  void Update() override;
  void setCamera(engine::Camera* camera) { viewCamera = camera; }
  void ShowOver(engine::Camera* camera, engine::Transform* target,
                const std::string& text) override;
  // Follows a note: its transform, with the label half a unit above the note's height.
  void setTarget(engine::Transform* noteTransform, float noteSizeY);
};
