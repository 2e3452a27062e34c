#pragma once
// The SQLite file behind the preference store: one table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value), kind 'int' | 'float' | 'string'.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Decides, inside a commit, what a changed key is written as given what the file
// holds for it now: the store's answer to another process writing the same file.
class PrefMerge {
 public:
  virtual ~PrefMerge() = default;
  // Whether the row on disk must be read before `key` is written.
  virtual bool Merges(std::string_view key) const = 0;
  // The value to write; `stored` is the row on disk (nullptr when there is none).
  virtual PrefValue Merge(std::string_view key, const PrefValue* stored,
                          const PrefValue& value) const = 0;
};

class PrefStore {
 public:
  PrefStore() = default;
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens or creates the file and reads every row into `out`. A file that is
  // really damaged (not a database, malformed) is moved aside (logged) and a
  // fresh one is started. One that is only busy (another process holds it),
  // on a full disk or unreadable now is left as it is. False when no file
  // could be used: settings then live in memory only.
  bool Open(const std::string& path, PrefMap& out);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // One transaction: optionally clear the table, then write the current value of
  // every changed key (or delete it when `values` no longer holds it). Keys the
  // merge asks for are written as it decides from the row on disk, and `merged`
  // gets what they were written as. On failure nothing is written and *failure
  // says why.
  bool Commit(bool clearAll, const std::set<std::string, std::less<>>& changed,
              const PrefMap& values, std::string* failure = nullptr,
              const PrefMerge* merge = nullptr, PrefMap* merged = nullptr);

 private:
  bool TryOpen(PrefMap& out, std::string& error, int& code);
  void MoveAside(const std::string& reason);
  bool Exec(const char* sql, std::string* error = nullptr);
  bool ReadRow(sqlite3_stmt* select, std::string_view key, PrefValue& out, bool& found,
               std::string& error);

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace engine
