#pragma once
// Click sounds for buttons, played through the sound service.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Every click plays "clickText".
class ButtonController : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::ui::Button> button_;
  int listener_ = 0;
};

enum class ButtonSoundType { se_bt, se_bt_ok, se_bt_cancel };
const char* ButtonSoundName(ButtonSoundType type);

// Every click plays the sound named like the current `buttonType`.
class ButtonSound : public engine::Component {
 public:
  ButtonSoundType buttonType = ButtonSoundType::se_bt;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::ui::Button> button_;
  int listener_ = 0;
};
