/*
 * Finds, reads and keeps one JSON document of settings, shared by the whole process behind a
 * mutex. Load stamps the file on each call and parses it again only if the path or the stamp
 * differs from the last reading; Generation and LoadStoreLinks both go through Load first. A
 * failed reading ends in an empty object, so callers see missing members instead of an error.
 */
#include "engine/platform/config/DeploymentConfig.h"

#include <cstdint>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// The file's identity when it was read: a config read once a run is read again only
// when another file is named or this one was written since.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  FileStamp stamp;
  // The error_code overloads report failures without throwing. A missing path or a folder gives
  // the default stamp, and two of those compare equal, so a missing file is not read again on each
  // call.
  if (!fs::is_regular_file(path, ec)) return stamp;
  stamp.exists = true;
  stamp.size = fs::file_size(path, ec);
  stamp.written = fs::last_write_time(path, ec);
  return stamp;
}

struct ConfigState {
  std::mutex mutex;
  std::string path;  // the --config file; empty: the data folder's
  bool read = false;
  std::string readPath;
  FileStamp readStamp;
  Json doc = Json::Object();
  unsigned generation = 0;
};
ConfigState& S() {
  static ConfigState s;
  return s;
}

// The caller must hold the mutex already; std::mutex is not recursive, so locking again here would
// hang.
std::string PathLocked(ConfigState& s) {
  if (!s.path.empty()) return s.path;
  return Paths::Join(Paths::PersistentDataPath(), DeploymentConfig::kFileName);
}

Json Read(const std::string& path, const FileStamp& stamp) {
  if (!stamp.exists) return Json::Object();
  auto text = ReadFile(path);
  if (!text) {
    Log::Error("Deployment config " + path + " cannot be read; using defaults");
    return Json::Object();
  }
  std::string error;
  Json doc = Json::Parse(*text, &error);
  if (!doc.IsObject()) {
    Log::Error("Deployment config " + path + " is not a JSON object" +
               (error.empty() ? "" : " (" + error + ")") + "; using defaults");
    return Json::Object();
  }
  return doc;
}

}  // namespace

void DeploymentConfig::UseFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().path = path;
  // Forces a new reading even when the same path is named again.
  S().read = false;
}

std::string DeploymentConfig::FilePath() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return PathLocked(S());
}

Json DeploymentConfig::Load() {
  ConfigState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string path = PathLocked(s);
  const FileStamp stamp = StampOf(path);
  // The stamp was taken before the reading, so a write that lands between the two shows as a
  // changed stamp on the next call.
  if (!s.read || s.readPath != path || !(s.readStamp == stamp)) {
    s.doc = Read(path, stamp);
    s.read = true;
    s.readPath = path;
    s.readStamp = stamp;
    // Counts failed and empty readings too; the first Load makes it 1.
    ++s.generation;
  }
  return s.doc;
}

unsigned DeploymentConfig::Generation() {
  // Must run before the lock below, because Load takes the same mutex.
  Load();
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().generation;
}

DeploymentConfig::StoreLinks DeploymentConfig::LoadStoreLinks() {
  const Json doc = Load();
  const auto store = doc["store"];
  return {store["detailsPrefix"].String(), store["applicationId"].String(),
          store["developerPage"].String()};
}

}  // namespace engine
