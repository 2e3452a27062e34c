#pragma once
// The player settings play reads, straight from the stored preferences
// (the settings panel owns and writes them; same keys, same defaults).
#include "engine/storage/PlayerPrefs.h"

namespace play_settings {
// Note timing offset in milliseconds.
inline float timeNoteDelay() {
  return engine::PlayerPrefs::GetFloat("timeNoteDelay", 0.0f);
}
inline bool isDisplayOpNote() {
  return engine::PlayerPrefs::GetInt("isDisplayOpNote", 1) > 0;
}
inline bool isVibration() {
  return engine::PlayerPrefs::GetInt("isVibration", 1) > 0;
}
}  // namespace play_settings
