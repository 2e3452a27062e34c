#pragma once
// Typed key-value preferences kept in "prefs.sqlite3" in the data folder.
// Values are cached in memory; Save() writes the changed ones in one
// transaction, after which they survive a killed process. Saves asked for during
// a frame are written together once the frame is presented, so a frame commits
// at most once. Reading a key stored with another kind gives the default.
// Opened lazily in Paths::PersistentDataPath() unless Open() chose a folder first.
//
// Keys that only grow (bests, unlocks, counters) can be merged with what another
// process stored meanwhile: inside the commit a best keeps the higher of the two
// and a counter adds this process's increments to the stored count.
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
  // written, in which case they stay pending for the next Save. Inside a frame the
  // write waits for the frame's end and this says whether the store is working.
  static bool Save();
  // Writes now, inside a frame too, for a caller that must know the outcome.
  static bool SaveNow();
  // Writes the changes so far on a worker thread, so the frame does not wait for the disk
  // (a flush can take tens of milliseconds on a busy one); the future says whether they
  // were written. The save listeners are told on the main thread, at a later frame.
  static std::future<bool> SaveAsync();
  // Writes every value of `batch` in one transaction, from any thread: a worker storing
  // thousands of values keeps the frame out of it, as the values can be read and written
  // meanwhile (a frame's end that finds the file busy leaves its save to the batch's writer).
  // The values take effect once written, except where the frame changed one meanwhile; on
  // failure they stay pending like any change. For keys that do not grow (no merging).
  // Listeners are told on the main thread.
  using Value = std::variant<int, float, std::string>;
  using Batch = std::vector<std::pair<std::string, Value>>;
  static bool SaveBatch(Batch batch);

  enum class Growth {
    Highest,  // a best or a flag: the higher value wins
    Count,    // a counter: increments from every process add up
  };
  // Int keys starting with `prefix` are merged this way from now on (the longest
  // matching prefix decides).
  static void MergeGrowing(std::string_view prefix, Growth growth);
  static void ClearMergeRules();
  // Changes made that no save has written yet (the store is busy, the disk full, ...).
  static bool HasUnsavedChanges();

  // Told after every Save whether everything is written (on the saving thread).
  using SaveListener = std::function<void(bool saved)>;
  static int AddSaveListener(SaveListener listener);
  static void RemoveSaveListener(int id);
};

}  // namespace engine
