#include "engine/storage/PlayerPrefs.h"

#include <climits>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/storage/PrefStore.h"

namespace engine {
namespace {

// The process-wide store behind the static interface.
struct State : PrefMerge {
  // Held by whoever uses the file; taken before `mutex`. A batch is written holding only
  // this one, so the frame reads and writes values meanwhile.
  std::mutex commitMutex;
  std::mutex mutex;
  bool opened = false;
  PrefStore store;
  PrefMap values;
  std::set<std::string, std::less<>> changed;
  bool clearAll = false;
  bool failing = false;  // the last save failed; said once until one succeeds
  std::map<int, PlayerPrefs::SaveListener> listeners;
  int nextListener = 1;
  std::map<std::string, PlayerPrefs::Growth, std::less<>> rules;
  // For each counter changed since it was last written: the count this process
  // last saw on disk, so only its own increments are added to the stored count.
  std::map<std::string, int, std::less<>> counted;
  // The frame whose end writes the saves asked for in it.
  const World* deferredWorld = nullptr;
  long long deferredFrame = -1;
  bool batchWriting = false;
  // A frame's end found a batch being written: the batch's writer saves after it.
  bool saveAfterBatch = false;

  const PlayerPrefs::Growth* RuleFor(std::string_view key) const {
    // Longest matching prefix: the last one not past the key that matches.
    const PlayerPrefs::Growth* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, growth] : rules) {
      if (prefix.size() >= bestLength && key.substr(0, prefix.size()) == prefix) {
        best = &growth;
        bestLength = prefix.size();
      }
    }
    return best;
  }

  bool Merges(std::string_view key) const override { return RuleFor(key) != nullptr; }

  PrefValue Merge(std::string_view key, const PrefValue* stored,
                  const PrefValue& value) const override {
    const PlayerPrefs::Growth* rule = RuleFor(key);
    const int* mine = std::get_if<int>(&value);
    if (!rule || !mine) return value;
    const int* theirs = stored ? std::get_if<int>(stored) : nullptr;
    if (*rule == PlayerPrefs::Growth::Highest) return theirs ? std::max(*theirs, *mine) : *mine;
    auto base = counted.find(key);
    const long long seen = base == counted.end() ? 0 : base->second;
    const long long sum = static_cast<long long>(theirs ? *theirs : 0) + (*mine - seen);
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  }

  bool SaveLocked() {
    if (!clearAll && changed.empty()) return true;
    if (!store.IsOpen()) {
      if (!failing) Log::Error("Preferences not saved: no store file is open");
      failing = true;
      return false;
    }
    std::string why;
    PrefMap merged;
    if (!store.Commit(clearAll, changed, values, &why, this, &merged)) {
      // Said once, not at every save while the disk stays full.
      if (!failing) Log::Error("Saving preferences failed: " + why + "; kept in memory for now");
      failing = true;
      return false;
    }
    // What another process had stored is now this process's value too.
    for (auto& [key, value] : merged) values[key] = std::move(value);
    // Written counters start counting again from what is stored now.
    counted.clear();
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
    counted.clear();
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
    // Writing what is already there changes nothing, so nothing is written.
    if (it != values.end() && it->second == v) return;
    const PlayerPrefs::Growth* rule = RuleFor(key);
    if (rule && *rule == PlayerPrefs::Growth::Count && !counted.count(key)) {
      const int* before = it == values.end() ? nullptr : std::get_if<int>(&it->second);
      counted.emplace(std::string(key), before ? *before : 0);
    }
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
  std::lock_guard commit(S().commitMutex);
  std::lock_guard lock(S().mutex);
  return S().OpenLocked(dataDir);
}

void PlayerPrefs::Close() {
  State& s = S();
  std::lock_guard commit(s.commitMutex);
  std::lock_guard lock(s.mutex);
  if (!s.opened) return;
  s.SaveLocked();
  s.store.Close();
  s.values.clear();
  s.changed.clear();
  s.counted.clear();
  s.clearAll = false;
  s.opened = false;
  s.deferredWorld = nullptr;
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
  if (auto base = s.counted.find(key); base != s.counted.end()) s.counted.erase(base);
  s.changed.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.EnsureOpen();
  s.values.clear();
  s.changed.clear();
  s.counted.clear();
  s.clearAll = true;
}

namespace {
void SaveAtFrameEnd();
}  // namespace

bool PlayerPrefs::Save() {
  World* world = World::Current();
  if (world && world->inFrame() && MainThread::IsMainThread()) {
    bool schedule = false;
    {
      State& s = S();
      std::lock_guard lock(s.mutex);
      s.EnsureOpen();
      const bool pending = s.clearAll || !s.changed.empty();
      // Something to write to a store that works: the frame's end writes it.
      if (pending && s.store.IsOpen() && !s.failing) {
        const long long frame = world->time().frameCount;
        schedule = s.deferredWorld != world || s.deferredFrame != frame;
        s.deferredWorld = world;
        s.deferredFrame = frame;
        if (!schedule) return true;
      }
    }
    if (schedule) {
      world->CallAtFrameEnd([] { SaveAtFrameEnd(); });
      return true;
    }
  }
  // Outside a frame, with nothing to write or with a failing store: answer now.
  return SaveNow();
}

namespace {

void TellListeners(bool saved) {
  std::vector<PlayerPrefs::SaveListener> listeners;
  {
    std::lock_guard lock(S().mutex);
    for (auto& [id, l] : S().listeners) listeners.push_back(l);
  }
  // Outside the lock: a listener may read preferences.
  for (auto& l : listeners) l(saved);
}

void SaveAtFrameEnd() {
  State& s = S();
  std::unique_lock commit(s.commitMutex, std::try_to_lock);
  if (!commit.owns_lock()) {
    {
      // A batch is being written: the frame does not wait for it, its writer saves these after.
      std::lock_guard lock(s.mutex);
      if (s.batchWriting) {
        s.saveAfterBatch = true;
        s.deferredWorld = nullptr;
        return;
      }
    }
    commit.lock();
  }
  bool saved = false;
  {
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    saved = s.SaveLocked();
  }
  commit.unlock();
  TellListeners(saved);
}

}  // namespace

bool PlayerPrefs::SaveNow() {
  bool saved = false;
  {
    std::lock_guard commit(S().commitMutex);
    std::lock_guard lock(S().mutex);
    S().EnsureOpen();
    saved = S().SaveLocked();
  }
  TellListeners(saved);
  return saved;
}

std::future<bool> PlayerPrefs::SaveAsync() {
  return std::async(std::launch::async, [] {
    bool saved = false;
    {
      // A store closed meanwhile was saved as it closed, and is not opened again from here.
      std::lock_guard commit(S().commitMutex);
      std::lock_guard lock(S().mutex);
      saved = !S().opened || S().SaveLocked();
    }
    MainThread::Post([saved] { TellListeners(saved); });
    return saved;
  });
}

bool PlayerPrefs::SaveBatch(Batch batch) {
  State& s = S();
  std::unique_lock commit(s.commitMutex);
  PrefMap values;
  std::set<std::string, std::less<>> keys;
  bool open = false;
  {
    std::lock_guard lock(s.mutex);
    s.EnsureOpen();
    s.batchWriting = true;
    open = s.store.IsOpen();
    for (auto& [key, value] : batch) {
      auto it = s.values.find(key);
      // What is stored already is not written again.
      if (it != s.values.end() && it->second == value) continue;
      keys.insert(key);
      values[key] = std::move(value);
    }
  }
  std::string why;
  // The file is written without the values' lock: only the writer of the file waits.
  bool saved = keys.empty() || (open && s.store.Commit(false, keys, values, &why));
  {
    std::lock_guard lock(s.mutex);
    for (auto& [key, value] : values) {
      // A value the frame changed meanwhile is newer, and stays to be saved.
      if (s.changed.count(key)) continue;
      s.values[key] = std::move(value);
      if (!saved) s.changed.insert(key);
    }
    if (!saved && !s.failing) {
      Log::Error("Saving preferences failed: " +
                 (open ? why : std::string("no store file is open")) + "; kept in memory for now");
      s.failing = true;
    }
    if (saved && s.saveAfterBatch) saved = s.SaveLocked();
    s.saveAfterBatch = false;
    s.batchWriting = false;
  }
  commit.unlock();
  if (MainThread::IsMainThread()) {
    TellListeners(saved);
  } else {
    MainThread::Post([saved] { TellListeners(saved); });
  }
  return saved;
}

bool PlayerPrefs::HasUnsavedChanges() {
  std::lock_guard lock(S().mutex);
  return S().opened && (S().clearAll || !S().changed.empty());
}

void PlayerPrefs::MergeGrowing(std::string_view prefix, Growth growth) {
  std::lock_guard lock(S().mutex);
  S().rules[std::string(prefix)] = growth;
}

void PlayerPrefs::ClearMergeRules() {
  std::lock_guard lock(S().mutex);
  S().rules.clear();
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
