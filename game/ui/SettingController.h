#pragma once
// The settings panel. Its five settings live in the stored preferences and are
// read through these static properties, so play code needs no panel.
#include "engine/core/Component.h"

class SettingController : public engine::Component {
 public:
  static constexpr const char* kTimeNoteDelayKey = "timeNoteDelay";
  static constexpr const char* kDisplayOpNoteKey = "isDisplayOpNote";
  static constexpr const char* kVibrationKey = "isVibration";
  static constexpr const char* kSfxKey = "isSfxOn";
  static constexpr const char* kBgMusicKey = "isBgMusicOn";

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
};
