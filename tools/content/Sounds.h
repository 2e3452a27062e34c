#pragma once
// Sound effects and menu music under <content>/Audio/, and the menu melody "bg_music_data".
#include <string>
#include <vector>

namespace vkc {

// Names of the short effects written as .wav (the menu music loops are .mp3 from scores).
std::vector<std::string> EffectNames();
// Score files under content/sounds/ rendered as looping music: name without extension.
std::vector<std::string> MusicLoopNames();

// Writes every sound; `written` receives the file names under Audio/. False with a message on
// a missing or broken source.
bool WriteSounds(const std::string& sourceDir, const std::string& contentDir,
                 std::vector<std::string>* written, std::string* error);

}  // namespace vkc
