#pragma once
// Typed key-value preferences kept in "prefs.sqlite3" in the data folder.
// Values are cached in memory; Save() writes the changed ones in one
// transaction, after which they survive a killed process. Reading a key stored
// with another kind gives the default. Opened lazily in
// Paths::PersistentDataPath() unless Open() chose a folder first.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Closes any open store (saving it) and opens the one in `dataDir`. False when
  // no file could be used; values then live in memory only.
  static bool Open(const std::string& dataDir);
  // Saves pending changes and closes; the next use opens lazily again.
  static void Close();
  static std::string FilePath();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the changes since the last save; false (logged) when they could not be
  // written, in which case they stay pending for the next Save.
  static bool Save();
  // Changes made that no save has written yet (the store is busy, the disk full, ...).
  static bool HasUnsavedChanges();

  // Told after every Save whether everything is written (on the saving thread).
  using SaveListener = std::function<void(bool saved)>;
  static int AddSaveListener(SaveListener listener);
  static void RemoveSaveListener(int id);
};

}  // namespace engine
