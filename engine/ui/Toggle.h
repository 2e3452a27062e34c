#pragma once
// An on/off control: a click flips it, `graphic` (the check mark) shows when on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  void Start() override { ShowState(); }
  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowState();
  bool isOn_ = false;
};

}  // namespace engine::ui
