#pragma once
// The settings window: five labels and the buttons that change the stored settings (note
// delay, opponent notes, vibration, sound effects, music). The values themselves live in
// SettingController's stored properties, so play code needs no window.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePopupWindow.h"

class SettingPanel : public BasePopupWindow {
 public:
  static constexpr float kDelayStep = 50;

  engine::Ref<engine::ui::Text> txtOpponentNote, txtVibration, txtDelayTime, txtSfx, txtBGMusic;

  void Start() override { RefreshLabels(); }
  using BasePopupWindow::Show;
  // The labels are written afresh each time the window opens.
  void Show(bool pushBackKey) override;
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
// The window template's object name (its class name).
inline constexpr const char* kTemplate = "SettingPanel";
// The window under `parent` (or on a canvas of its own at the root), its buttons wired; the
// close button hides it.
SettingPanel* Build(engine::Transform* parent = nullptr);
}  // namespace setting_panel
