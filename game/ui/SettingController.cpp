/*
 * Keeps the player's settings in the stored preferences and not in fields, so each read sees the
 * latest stored value and each change is flushed at once. A click handler flips or shifts the
 * stored value, passes it on to haptics or audio where one of them needs it, and then redraws the
 * labels from the store.
 */
#include "game/ui/SettingController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AudioManager2.h"

using engine::PlayerPrefs;

namespace {

// A switch that was never stored reads as 1, so each setting starts out on.
bool Switch(const char* key) {
  return PlayerPrefs::GetInt(key, 1) > 0;
}

// Every stored write is flushed at once.
void StoreSwitch(const char* key, bool on) {
  PlayerPrefs::SetInt(key, on ? 1 : 0);
  PlayerPrefs::Save();
}

}  // namespace

// In milliseconds, 0 until something is stored; it may be negative.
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

// Passes on only the vibration switch; sound and music reach the audio manager from their own
// click handlers.
void SettingController::ApplySetting() {
  engine::Haptics::SetEnabled(isVibration());
}

void SettingController::Show(bool pushBackKey) {
  // Done before the window appears, since the stored values may have changed since it was last
  // open.
  RefreshLabels();
  BasePopupWindow::Show(pushBackKey);
}

std::string SettingController::SwitchText(const std::string& label, bool on) {
  // Rich-text markup that colours only the state word and leaves the label in the text's own
  // colour.
  return label + " : <color=#FBAF5E>" + (on ? "ON" : "OFF") + "</color>";
}

std::string SettingController::DelayText(float milliseconds) {
  std::ostringstream o;
  o << milliseconds << "ms";  // general form: -50 reads "-50ms", 12.5 reads "12.5ms"
  return o.str();
}

// Redraws every label whichever setting changed; labels that are not set are skipped.
void SettingController::RefreshLabels() {
  if (txtOpponentNote)
    txtOpponentNote->SetText(SwitchText("OPPONENT NOTE", SettingController::isDisplayOpNote()));
  if (txtVibration)
    txtVibration->SetText(SwitchText("VIBRATION", SettingController::isVibration()));
  if (txtSfx) txtSfx->SetText(SwitchText("SOUND EFFECT", SettingController::isSfxOn()));
  if (txtBGMusic) txtBGMusic->SetText(SwitchText("BG MUSIC", SettingController::isBgMusicOn()));
  if (txtDelayTime) txtDelayTime->SetText(DelayText(timeNoteDelay()));
}

void SettingController::OnMinusDelayTime() {
  // Starts from the stored value, so repeated presses add up. There is no lower limit here: from 0
  // one press gives minus kDelayStep.
  SetTimeNoteDelay(timeNoteDelay() - kDelayStep);
  RefreshLabels();
}

void SettingController::OnAddDelayTime() {
  SetTimeNoteDelay(timeNoteDelay() + kDelayStep);
  RefreshLabels();
}

void SettingController::OnDisPlayOpNoteClick() {
  SetIsDisplayOpNote(!isDisplayOpNote());
  RefreshLabels();
}

void SettingController::OnVibrationClick() {
  SetIsVibration(!isVibration());
  // Has to follow the store, because ApplySetting reads the switch back from the preferences.
  ApplySetting();
  RefreshLabels();
}

void SettingController::OnSfxClick() {
  SetIsSfxOn(!isSfxOn());
  // The switch is read again after the flip, so the audio manager gets the new state.
  AudioManager2::Instance()->EffectOn(isSfxOn());
  RefreshLabels();
}

void SettingController::OnBgMusicClick() {
  SetIsBgMusicOn(!isBgMusicOn());
  // Music has its own switch, so turning it off leaves the sound effects as they are.
  AudioManager2::Instance()->MusicOn(isBgMusicOn());
  RefreshLabels();
}
