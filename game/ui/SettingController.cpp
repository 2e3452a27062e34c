#include "game/ui/SettingController.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

bool Switch(const char* key) {
  return PlayerPrefs::GetInt(key, 1) > 0;
}

// Every stored write is flushed at once.
void StoreSwitch(const char* key, bool on) {
  PlayerPrefs::SetInt(key, on ? 1 : 0);
  PlayerPrefs::Save();
}

}  // namespace

float SettingController::timeNoteDelay() {
  return PlayerPrefs::GetFloat(kTimeNoteDelayKey, 0);
}

void SettingController::SetTimeNoteDelay(float milliseconds) {
  PlayerPrefs::SetFloat(kTimeNoteDelayKey, milliseconds);
  PlayerPrefs::Save();
}

bool SettingController::isDisplayOpNote() {
  return Switch(kDisplayOpNoteKey);
}
void SettingController::SetIsDisplayOpNote(bool on) {
  StoreSwitch(kDisplayOpNoteKey, on);
}
bool SettingController::isVibration() {
  return Switch(kVibrationKey);
}
void SettingController::SetIsVibration(bool on) {
  StoreSwitch(kVibrationKey, on);
}
bool SettingController::isSfxOn() {
  return Switch(kSfxKey);
}
void SettingController::SetIsSfxOn(bool on) {
  StoreSwitch(kSfxKey, on);
}
bool SettingController::isBgMusicOn() {
  return Switch(kBgMusicKey);
}
void SettingController::SetIsBgMusicOn(bool on) {
  StoreSwitch(kBgMusicKey, on);
}

void SettingController::ApplySetting() {
  // The desktop has no vibration motor: the switch is only logged.
  engine::Log::Info(std::string("Haptics ") + (isVibration() ? "on" : "off"));
}
