/*
 * Turns a JSON object into a flat map of strings that can be read from several threads. Parsing
 * and conversion work on local data, and the lock is taken only to swap the result in.
 */
#include "engine/platform/RemoteConfigSource.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

bool RemoteConfigSource::LoadText(std::string_view text, const std::string& origin) {
  std::string error;
  Json doc = Json::Parse(text, &error);
  if (!doc.IsObject()) {
    Log::Warning("Remote configuration from " + origin + " is not a JSON object; ignored");
    return false;
  }
  std::map<std::string, std::string, std::less<>> values;
  for (auto [key, value] : doc.Members()) {
    // 5 is stored as "5" and true as "true"; arrays, objects and null are left out, so GetString
    // gives the default for them.
    if (value.IsString())
      values[std::string(key)] = value.String();
    else if (value.IsNumber() || value.IsBool())
      values[std::string(key)] = value.Dump();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // The whole map is replaced, so keys absent from the new document disappear. An empty object is
  // accepted too and makes the source ready.
  values_ = std::move(values);
  ready_ = true;
  Log::Info("Remote configuration: " + std::to_string(values_.size()) + " values from " + origin);
  return true;
}

bool RemoteConfigSource::LoadFile(const std::string& path) {
  if (!Paths::FileExists(path)) return false;
  auto text = ReadFile(path);
  if (!text) {
    Log::Warning("Remote configuration file " + path + " cannot be read");
    return false;
  }
  return LoadText(*text, path);
}

bool RemoteConfigSource::IsReady() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ready_;
}

std::string RemoteConfigSource::GetString(std::string_view key, std::string_view def) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  return it == values_.end() ? std::string(def) : it->second;
}

void RemoteConfigSource::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  ready_ = false;
  values_.clear();
}

}  // namespace engine
