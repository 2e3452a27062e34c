/*
 * Scans the MusicData folder once, keeps the largest file ending in _Inst.mp3, and builds both
 * track paths from the name before that suffix.
 */
#pragma once
// The built-in song whose instrumental track is the largest file: the heaviest to play.
#include <filesystem>
#include <string>

namespace benchsong {

inline std::string LongestSong(const std::string& content, std::string* inst = nullptr,
                               std::string* voices = nullptr) {
  namespace fs = std::filesystem;
  std::string best;
  uintmax_t size = 0;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& e : fs::directory_iterator(content + "/MusicData", ec)) {
    const std::string name = e.path().filename().string();
    const std::string suffix = "_Inst.mp3";
    // The size test comes first so the subtraction below cannot wrap.
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    if (e.file_size() <= size) continue;
    size = e.file_size();
    best = name.substr(0, name.size() - suffix.size());
  }
  // When nothing matched, the paths are still written, around an empty name; the empty return
  // value is the sign.
  if (inst) *inst = content + "/MusicData/" + best + "_Inst.mp3";
  if (voices) *voices = content + "/MusicData/" + best + "_Voices.mp3";
  return best;
}

}  // namespace benchsong
