/*
 * Keeps preferences as key, kind and value rows in one SQLite table. Open reads every row of a
 * known kind into the caller's map, and moves the file aside for a fresh one when SQLite reports
 * damage and no other process holds a lock on it. Commit writes the changed keys in a single
 * transaction, merging with the stored rows where the caller's PrefMerge asks for it. Both share
 * the connection db_, which stays null while no store is usable, so that Commit then returns
 * false.
 */
#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Finalises a statement on every path out of a function.
struct Statement {
  // Stays null when the prepare fails; finalising null does nothing.
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// UTC, so the names of files set aside do not depend on the local time zone.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Only these say the file itself is broken; busy, full, read-only or I/O
// trouble leaves a store that may be perfectly good.
bool IsDamage(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xFF is 11, SQLITE_CORRUPT.
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// True when another process holds one of SQLite's locks on the file: then its
// journal is live and the store is in use, whatever this process made of it.
// Only asked with our own connection closed: closing this probe's descriptor
// drops every POSIX lock this process has on the file.
bool LockedByAnotherProcess(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct flock probe {};
  // A write lock conflicts with read locks too, so the query finds either sort of holder. F_GETLK
  // takes no lock itself; it sets l_type to F_UNLCK when nothing conflicts.
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0x40000000;  // SQLite's pending, reserved and shared lock bytes
  probe.l_len = 512 + 2;
  const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

}  // namespace

PrefStore::~PrefStore() {
  Close();
}

void PrefStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefStore::Exec(const char* sql, std::string* error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  // SQLite may give no message, hence the fallback text. The copy is made before msg is freed.
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

// Makes up to two attempts: the file as it is, then a new one after a damaged file is moved aside.
// On false, out is empty and db_ is null, so the caller carries on in memory.
bool PrefStore::Open(const std::string& path, PrefMap& out) {
  Close();
  path_ = path;
  std::string error;
  int code = SQLITE_OK;
  if (TryOpen(out, error, code)) return true;
  // TryOpen can fail with the connection open and some rows already read. The connection must go
  // before the lock probe and before the file is moved.
  Close();
  out.clear();
  std::error_code ec;
  // With no regular file at the path there is nothing to move aside, so a second attempt is
  // pointless.
  if (!std::filesystem::is_regular_file(path_, ec)) {
    Log::Error("Preference store " + path_ + " cannot be opened: " + error +
               "; settings are kept in memory only");
    return false;
  }
  const bool busy = (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED ||
                    LockedByAnotherProcess(path_);
  // Busy, full or unreadable for now: the file may be perfectly good, and another
  // process's journal beside it is live. Neither is touched.
  if (busy || !IsDamage(code)) {
    Log::Error("Preference store " + path_ +
               (busy ? " is in use by another process" : " cannot be used now") + " (" + error +
               "); it is left as it is and settings are kept in memory only this run");
    return false;
  }
  MoveAside(error);
  if (TryOpen(out, error, code)) return true;
  Close();
  out.clear();
  Log::Error("Preference store " + path_ + " cannot be created: " + error +
             "; settings are kept in memory only");
  return false;
}

// On failure db_ may still be set and out may be partly filled; Open cleans up both. The value
// left in code decides whether Open treats the file as damaged.
bool PrefStore::TryOpen(PrefMap& out, std::string& error, int& code) {
  out.clear();
  code = SQLITE_OK;
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    code = rc;
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  // A locked file is retried for up to 2000 ms before SQLITE_BUSY comes back.
  sqlite3_busy_timeout(db_, 2000);
  {
    // The inner scope finalises this statement before the table is created, so its read is no
    // longer pending.
    Statement check;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      code = sqlite3_extended_errcode(db_);
      return false;
    }
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) {
      error = sqlite3_errmsg(db_);
      code = sqlite3_extended_errcode(db_);
      return false;
    }
    const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
    std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
    if (result != "ok") {
      error = "integrity check: " + result;
      // The step itself succeeded, so SQLite holds no error code; this one is set by hand to let
      // Open see damage.
      code = SQLITE_CORRUPT;
      return false;
    }
  }
  // Does nothing when a prefs table exists, whatever its columns; a different shape shows up in
  // the SELECT below.
  if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)", &error)) {
    code = sqlite3_extended_errcode(db_);
    return false;
  }
  Statement read;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &read.stmt, nullptr) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    code = sqlite3_extended_errcode(db_);
    // A table of another shape: the file is not our store.
    if ((code & 0xFF) == SQLITE_ERROR) code = SQLITE_CORRUPT;
    return false;
  }
  while ((rc = sqlite3_step(read.stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(read.stmt, col);
      // Asked after sqlite3_column_text, so the count is for the text form. Using the length keeps
      // zero bytes inside a value.
      int n = sqlite3_column_bytes(read.stmt, col);
      return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n))
               : std::string();
    };
    std::string key = text(0);
    std::string kind = text(1);
    if (kind == "int") {
      out[key] = static_cast<int>(sqlite3_column_int64(read.stmt, 2));
    } else if (kind == "float") {
      out[key] = static_cast<float>(sqlite3_column_double(read.stmt, 2));
    } else if (kind == "string") {
      out[key] = text(2);
    } else {
      // The row is left out of the map but stays in the file.
      Log::Warning("Preference '" + key + "' has unknown kind '" + kind + "'; ignored");
    }
  }
  // The loop also ends on an error, and a partial map must not pass for the whole store.
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    code = sqlite3_extended_errcode(db_);
    return false;
  }
  return true;
}

void PrefStore::MoveAside(const std::string& reason) {
  namespace fs = std::filesystem;
  std::string base = path_ + ".damaged-" + Timestamp();
  std::string target = base;
  std::error_code ec;
  // A second damaged file within the same second gets "-1" after the timestamp, the next "-2".
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    Log::Error("Preference store " + path_ + " is damaged (" + reason +
               ") and could not be moved aside: " + ec.message() + "; removing it");
    fs::remove(path_, ec);
  } else {
    Log::Error("Preference store " + path_ + " is damaged (" + reason + "); moved to " + target +
               ", starting from defaults");
  }
  // A leftover journal must not be replayed into the fresh file.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string side = path_ + suffix;
    // SQLite finds a journal by the database name plus suffix, so the copy keeps its journal under
    // its new name.
    if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
  }
}

// Returns false for an SQL error alone; a missing row gives true with found false.
bool PrefStore::ReadRow(sqlite3_stmt* select, std::string_view key, PrefValue& out, bool& found,
                        std::string& error) {
  found = false;
  // The statement is reused for each key, and SQLite refuses new bindings until it is reset.
  sqlite3_reset(select);
  sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db_);
    return false;
  }
  const unsigned char* k = sqlite3_column_text(select, 0);
  const std::string kind = k ? reinterpret_cast<const char*>(k) : "";
  if (kind == "int") {
    out = static_cast<int>(sqlite3_column_int64(select, 1));
  } else if (kind == "float") {
    out = static_cast<float>(sqlite3_column_double(select, 1));
  } else if (kind == "string") {
    const unsigned char* t = sqlite3_column_text(select, 1);
    out = t ? std::string(reinterpret_cast<const char*>(t),
                          static_cast<std::size_t>(sqlite3_column_bytes(select, 1)))
            : std::string();
  } else {
    return true;  // an unknown kind is no value to merge with
  }
  found = true;
  return true;
}

// Applies all changes or none. A changed key that is absent from values is a deletion. merged is
// replaced only after the commit succeeds.
bool PrefStore::Commit(bool clearAll, const std::set<std::string, std::less<>>& changed,
                       const PrefMap& values, std::string* failure, const PrefMerge* merge,
                       PrefMap* merged) {
  if (!db_) return false;
  std::string error;
  // IMMEDIATE: the rows merged below are read under the write lock, so no other
  // process can write between the read and the write.
  if (!Exec("BEGIN IMMEDIATE", &error)) {
    if (failure) *failure = error;
    return false;
  }
  // Part of the transaction, so a later failure brings the rows back. Merges after it find no
  // stored row and get nullptr.
  bool ok = !clearAll || Exec("DELETE FROM prefs", &error);
  Statement put;
  Statement del;
  Statement get;
  if (ok) {
    ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)",
                            -1, &put.stmt, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del.stmt, nullptr) ==
             SQLITE_OK &&
         (!merge || sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?", -1,
                                       &get.stmt, nullptr) == SQLITE_OK);
    if (!ok) error = sqlite3_errmsg(db_);
  }
  PrefMap written;
  for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
    const std::string& key = *it;
    auto found = values.find(key);
    sqlite3_stmt* s = found == values.end() ? del.stmt : put.stmt;
    const PrefValue* value = found == values.end() ? nullptr : &found->second;
    PrefValue mergedValue;
    if (value && merge && merge->Merges(key)) {
      PrefValue stored;
      bool onDisk = false;
      if (!ReadRow(get.stmt, key, stored, onDisk, error)) {
        ok = false;
        break;
      }
      // With the counter rule in PlayerPrefs, 10 stored, 7 last seen and 9 now gives 10 + (9 - 7)
      // = 12.
      mergedValue = merge->Merge(key, onDisk ? &stored : nullptr, *value);
      value = &mergedValue;
      // Collected for the caller, whose cached value would otherwise lag behind the row.
      if (merged) written[key] = mergedValue;
    }
    sqlite3_reset(s);
    // A reset keeps old bindings, so they are cleared before the next key.
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      const PrefValue& v = *value;
      if (const int* i = std::get_if<int>(&v)) {
        sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, *i);
      } else if (const float* f = std::get_if<float>(&v)) {
        sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
        // Widening a float to double is exact, so the cast on reading restores the same value.
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      } else {
        const std::string& str = std::get<std::string>(v);
        sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
      }
    }
    // Deleting a key that has no row also ends in SQLITE_DONE.
    if (sqlite3_step(s) != SQLITE_DONE) {
      ok = false;
      error = sqlite3_errmsg(db_);
    }
  }
  if (ok && !Exec("COMMIT", &error)) ok = false;
  if (!ok) {
    // Called without an error target, so the first cause is what reaches failure.
    Exec("ROLLBACK");
    if (failure) *failure = error;
    return false;
  }
  if (merged) merged->swap(written);
  return true;
}

}  // namespace engine
