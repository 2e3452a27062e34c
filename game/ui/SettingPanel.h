#pragma once
// The settings panel: five labels and the buttons that change the stored
// settings (note delay, opponent notes, vibration, sound effects, music).
// The values themselves live in SettingController's stored properties.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class SettingPanel : public engine::Component {
 public:
  static constexpr float kDelayStep = 50;

  engine::Ref<engine::ui::Text> txtOpponentNote, txtVibration, txtDelayTime, txtSfx, txtBGMusic;

  // Matches the haptics switch to the stored setting (at launch, before any panel opens).
  static void ApplySetting();

  void Start() override { RefreshLabels(); }
  void RefreshLabels();
  void OnMinusDelayTime();
  void OnAddDelayTime();
  void OnDisPlayOpNoteClick();
  void OnVibrationClick();
  void OnSfxClick();
  void OnBgMusicClick();

  // "<label> : <color=#FBAF5E>ON</color>" and the "{0}ms" delay text.
  static std::string SwitchText(const std::string& label, bool on);
  static std::string DelayText(float milliseconds);
};

namespace setting_panel {
// The panel on its own canvas under `parent` (or at the root), with its buttons wired.
SettingPanel* Build(engine::Transform* parent = nullptr);
}  // namespace setting_panel
