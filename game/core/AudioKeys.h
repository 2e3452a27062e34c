#pragma once
// Sound kinds, their resource folders and the stored audio setting keys.
#include <string>

enum class AudioKind { Background = 0, Voice = 1, SFX = 2 };

struct AudioKeys {
  static inline const std::string BACKGROUND_FOLDER = "Audio/";
  static inline const std::string SFX_FOLDER = "Audio/";
  static inline const std::string VOICE_FOLDER = "Audio/";

  static inline const std::string MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
  static inline const std::string SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
  static inline const std::string VOICES_VOLUME_KEY = "VOICES_VOLUME_KEY";
  static inline const std::string BGM_ISLOOP_KEY = "BGM_ISLOOP_KEY";
  static inline const std::string ALL_SOUND_KEY = "ALL_SOUND_KEY";

  // Folder of a kind; "" for anything else.
  static const std::string& FolderOf(AudioKind kind);
};
