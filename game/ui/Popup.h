#pragma once
// An in-screen panel shown and hidden by moving it between two marker positions.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

class Popup : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> hidePos;
  engine::Ref<engine::RectTransform> showPos;
  engine::Ref<engine::GameObject> popup;  // own object when unset
  engine::Ref<engine::RectTransform> popupRect;

  void Start() override;
  void init();
  void showPopup();
  void hidePopup();
  void ReShow();
  bool isShow() const { return isShown_; }
  void MoveGuiElement(engine::Vec2 position);

 protected:
  bool isShown_ = false;

 private:
  engine::RectTransform* Rect();
  engine::Routine ReShowRoutine();
};
