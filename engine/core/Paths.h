#pragma once
// The two folders the game knows: the persistent data folder (prefs, saves,
// downloads, logs) and the packaged content folder (songs, charts, art).
#include <string>

namespace engine {

class Paths {
 public:
  // Persistent data folder: --data-dir, else $XDG_DATA_HOME/vellumkeys, else ~/.local/share/vellumkeys.
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(const std::string& dir);
  // Packaged content folder (the generated content in the build tree, or an installed copy).
  static const std::string& ContentPath();
  static void SetContentPath(const std::string& dir);

  static std::string DefaultPersistentDataPath();
  // Creates the folder and its parents; true when it exists afterwards.
  static bool EnsureDirectory(const std::string& dir);
  static bool FileExists(const std::string& path);
  static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
