#include "game/ui/ButtonSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AudioManager2.h"

namespace {

void PlayEffect(const std::string& name) {
  if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(name, "");
}

// Binds the button on the same object; a missing one is logged and the component stays idle.
int Listen(engine::Component* owner, engine::Ref<engine::ui::Button>& button,
           std::function<void()> onClick) {
  button = owner->GetComponent<engine::ui::Button>();
  if (!button) {
    engine::Log::Warning(owner->TypeName() + " on '" + owner->gameObject()->name() +
                         "': no button to listen to");
    return 0;
  }
  return button->onClick.Add(std::move(onClick));
}

}  // namespace

const char* ButtonSoundName(ButtonSoundType type) {
  switch (type) {
    case ButtonSoundType::se_bt:
      return "se_bt";
    case ButtonSoundType::se_bt_ok:
      return "se_bt_ok";
    case ButtonSoundType::se_bt_cancel:
      return "se_bt_cancel";
  }
  return "se_bt";
}

void ButtonController::Start() {
  listener_ = Listen(this, button_, [] { PlayEffect("clickText"); });
}

void ButtonController::OnDestroy() {
  if (button_ && listener_) button_->onClick.Remove(listener_);
}

void ButtonSound::Start() {
  // The type is read at each click, so a later change of `buttonType` is heard.
  engine::Ref<ButtonSound> self(this);
  listener_ = Listen(this, button_, [self] {
    if (self) PlayEffect(ButtonSoundName(self->buttonType));
  });
}

void ButtonSound::OnDestroy() {
  if (button_ && listener_) button_->onClick.Remove(listener_);
}
