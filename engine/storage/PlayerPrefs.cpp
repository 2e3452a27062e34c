#include "engine/storage/PlayerPrefs.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/PrefStore.h"

namespace engine {
namespace {

// The process-wide store behind the static interface.
struct State {
  std::mutex mutex;
  bool opened = false;
  PrefStore store;
  PrefMap values;
  std::set<std::string, std::less<>> changed;
  bool clearAll = false;
  bool failing = false;  // the last save failed; said once until one succeeds
  std::map<int, PlayerPrefs::SaveListener> listeners;
  int nextListener = 1;

  bool SaveLocked() {
    if (!clearAll && changed.empty()) return true;
    if (!store.IsOpen()) {
      if (!failing) Log::Error("Preferences not saved: no store file is open");
      failing = true;
      return false;
    }
    std::string why;
    if (!store.Commit(clearAll, changed, values, &why)) {
      // Said once, not at every save while the disk stays full.
      if (!failing) Log::Error("Saving preferences failed: " + why + "; kept in memory for now");
      failing = true;
      return false;
    }
    changed.clear();
    clearAll = false;
    failing = false;
    return true;
  }

  bool OpenLocked(const std::string& dir) {
    if (opened) SaveLocked();
    store.Close();
    values.clear();
    changed.clear();
    clearAll = false;
    failing = false;
    opened = true;
    if (!Paths::EnsureDirectory(dir)) Log::Error("Cannot create data folder " + dir);
    return store.Open(Paths::Join(dir, PlayerPrefs::kFileName), values);
  }

  void EnsureOpen() {
    if (!opened) OpenLocked(Paths::PersistentDataPath());
  }

  void Put(std::string_view key, PrefValue v) {
    EnsureOpen();
    auto it = values.find(key);
    if (it == values.end()) {
      values.emplace(std::string(key), std::move(v));
    } else {
      it->second = std::move(v);
    }
    changed.emplace(key);
  }

  template <class T>
  const T* Find(std::string_view key) {
    EnsureOpen();
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

State& S() {
  static State state;
  return state;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dataDir) {
  std::lock_guard lock(S().mutex);
  return S().OpenLocked(dataDir);
}

void PlayerPrefs::Close() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.opened) return;
  s.SaveLocked();
  s.store.Close();
  s.values.clear();
  s.changed.clear();
  s.clearAll = false;
  s.opened = false;
}

std::string PlayerPrefs::FilePath() {
  std::lock_guard lock(S().mutex);
  S().EnsureOpen();
  return S().store.path();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(S().mutex);
  const int* v = S().Find<int>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  std::lock_guard lock(S().mutex);
  S().Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(S().mutex);
  const float* v = S().Find<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(S().mutex);
  S().Put(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(S().mutex);
  const std::string* v = S().Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(S().mutex);
  S().Put(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(S().mutex);
  S().EnsureOpen();
  return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.EnsureOpen();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.EnsureOpen();
  s.values.clear();
  s.changed.clear();
  s.clearAll = true;
}

bool PlayerPrefs::Save() {
  std::vector<SaveListener> listeners;
  bool saved = false;
  {
    std::lock_guard lock(S().mutex);
    S().EnsureOpen();
    saved = S().SaveLocked();
    for (auto& [id, l] : S().listeners) listeners.push_back(l);
  }
  // Outside the lock: a listener may read preferences.
  for (auto& l : listeners) l(saved);
  return saved;
}

bool PlayerPrefs::HasUnsavedChanges() {
  std::lock_guard lock(S().mutex);
  return S().opened && (S().clearAll || !S().changed.empty());
}

int PlayerPrefs::AddSaveListener(SaveListener listener) {
  std::lock_guard lock(S().mutex);
  int id = S().nextListener++;
  S().listeners[id] = std::move(listener);
  return id;
}

void PlayerPrefs::RemoveSaveListener(int id) {
  std::lock_guard lock(S().mutex);
  S().listeners.erase(id);
}

}  // namespace engine
