#pragma once
// Owner of the global stored switches. For now it carries the music and sound
// switches the sound components read; the rest of the stored progress joins it.
#include "engine/core/Component.h"

class GameStatic : public engine::Component {
 public:
  // "music" / "sound": int, 1 (on) when missing.
  static bool isMusicEnale();
  static void saveMusicSetting(bool on);
  static bool isSoundEnale();
  static void saveSoundSetting(bool on);
};
