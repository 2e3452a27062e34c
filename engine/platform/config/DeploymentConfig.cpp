#include "engine/platform/config/DeploymentConfig.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {
struct ConfigPath {
  std::mutex mutex;
  std::string path;
};
ConfigPath& P() {
  static ConfigPath p;
  return p;
}
}  // namespace

void DeploymentConfig::UseFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(P().mutex);
  P().path = path;
}

std::string DeploymentConfig::FilePath() {
  std::lock_guard<std::mutex> lock(P().mutex);
  if (!P().path.empty()) return P().path;
  return Paths::Join(Paths::PersistentDataPath(), kFileName);
}

Json DeploymentConfig::Load() {
  const std::string path = FilePath();
  if (!Paths::FileExists(path)) return Json::Object();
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

DeploymentConfig::StoreLinks DeploymentConfig::LoadStoreLinks() {
  const Json doc = Load();
  const auto store = doc["store"];
  return {store["detailsPrefix"].String(), store["applicationId"].String(),
          store["developerPage"].String()};
}

}  // namespace engine
