#pragma once
// The settings window. Its five settings live in the stored preferences and are read through
// the static properties, so play code needs no window; the window shows them as labels and
// changes them with its buttons.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePopupWindow.h"

class SettingController : public BasePopupWindow {
 public:
  static constexpr const char* kTimeNoteDelayKey = "timeNoteDelay";
  static constexpr const char* kDisplayOpNoteKey = "isDisplayOpNote";
  static constexpr const char* kVibrationKey = "isVibration";
  static constexpr const char* kSfxKey = "isSfxOn";
  static constexpr const char* kBgMusicKey = "isBgMusicOn";
  static constexpr float kDelayStep = 50;

  // Note timing offset in milliseconds (default 0, unbounded).
  static float timeNoteDelay();
  static void SetTimeNoteDelay(float milliseconds);
  // Switches, on by default; stored as 1 / 0.
  static bool isDisplayOpNote();
  static void SetIsDisplayOpNote(bool on);
  static bool isVibration();
  static void SetIsVibration(bool on);
  static bool isSfxOn();
  static void SetIsSfxOn(bool on);
  static bool isBgMusicOn();
  static void SetIsBgMusicOn(bool on);

  // Matches the haptics switch to the stored setting (at launch, before any window opens).
  static void ApplySetting();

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
