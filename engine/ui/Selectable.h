#pragma once
// Base of the controls: an interactable switch (also off under a canvas group that is not
// interactable) and a colour tint on the target graphic for normal, pressed and disabled.
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { UpdateTint(); }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Own switch, the object active and every canvas group above interactable.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void UpdateTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
