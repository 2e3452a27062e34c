/*
 * Turns the JSON config into a settings struct and keeps the latest result. FromJson passes the
 * backend names, keys and addresses through checks that log a refused value and leave the field
 * empty, while the stage and ping period fall back to their defaults. Load runs FromJson once for
 * each generation of DeploymentConfig and hands out copies under its own mutex.
 */
#include "engine/platform/config/OnlineSettings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/config/DeploymentConfig.h"

namespace engine {
namespace {

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold. An empty string passes.
bool AllOf(const std::string& s, bool (*ok)(unsigned char)) {
  return std::all_of(s.begin(), s.end(),
                     [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}

bool Alnum(unsigned char c) {
  return std::isalnum(c) != 0;
}

bool HostChar(unsigned char c) {
  return std::isalnum(c) != 0 || c == '.' || c == '-' || c == ':';
}

// Reads a text member that must pass `ok`; a refused one is named, its value never shown.
std::string Checked(JsonView section, const char* name, bool (*ok)(unsigned char),
                    const char* what) {
  std::string v = section[name].String();
  // An empty or absent text comes back without a warning, since leaving a feature unset is no
  // mistake. 128 characters are still accepted, 129 are refused.
  if (v.empty() || (AllOf(v, ok) && v.size() <= 128)) return v;
  Log::Warning(std::string("Deployment config: ") + what + " \"" + name +
               "\" has characters it may not have; online features that need it stay off");
  return "";
}

std::string HttpsBase(JsonView section, const char* name) {
  std::string v = section[name].String();
  if (v.empty()) return v;
  while (!v.empty() && v.back() == '/') v.pop_back();
  const bool plain =
      v.rfind("https://", 0) == 0 && v.size() > 8 && std::none_of(v.begin(), v.end(), [](char c) {
        // Refuses control characters, spaces and DEL. The unsigned cast lets bytes from 0x80 up
        // pass instead of comparing as negative.
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
      });
  if (plain) return v;
  Log::Warning(std::string("Deployment config: \"") + name +
               "\" must be an https address; it is not used");
  return "";
}

}  // namespace

bool OnlineSettings::HasBackend() const {
  return !host.empty() && !apiKey.empty() && !credential.empty() && !secret.empty();
}

OnlineSettings OnlineSettings::FromJson(JsonView config, const std::string& configFolder) {
  OnlineSettings s;
  JsonView backend = config["backend"];
  s.host = Checked(backend, "host", &HostChar, "the backend");
  std::string stage = backend["stage"].String("LIVE");
  // The match is case-sensitive: "live" is refused with a warning, and the struct's own default
  // stays.
  if (stage == "LIVE" || stage == "PREVIEW") {
    s.stage = stage;
  } else {
    Log::Warning("Deployment config: backend stage must be LIVE or PREVIEW; using LIVE");
  }
  s.apiKey = Checked(backend, "apiKey", &Alnum, "the backend");
  s.credential = Checked(backend, "credential", &Alnum, "the backend");
  s.secret = Checked(backend, "secret", &Alnum, "the backend");
  s.backupServerUrl = HttpsBase(backend, "backupServerUrl");
  s.fileStoreUrl = HttpsBase(backend, "fileStoreUrl");

  JsonView network = config["network"];
  s.caFile = network["caFile"].String();
  // Joined to the config's folder so that the result does not depend on the working directory; an
  // absolute path stays as written.
  if (!s.caFile.empty() && std::filesystem::path(s.caFile).is_relative() && !configFolder.empty())
    s.caFile = (std::filesystem::path(configFolder) / s.caFile).string();
  s.pingUrl = HttpsBase(network, "pingUrl");
  const double period = network["pingPeriod"].Double(s.pingPeriod);
  // Both ends are accepted. A value such as 0.5 or 7200 leaves the default of 10 in place and is
  // reported.
  if (period >= 1.0 && period <= 3600.0) {
    s.pingPeriod = period;
  } else if (network.Has("pingPeriod")) {
    Log::Warning("Deployment config: pingPeriod must be 1..3600 s; using 10");
  }
  s.pingCount = network["pingCount"].Int(s.pingCount);
  s.appId = config["appId"].String();
  return s;
}

OnlineSettings OnlineSettings::Load() {
  // Made once for each reading of the config, so a bad value is reported once.
  struct Kept {
    std::mutex mutex;
    bool made = false;
    unsigned generation = 0;
    OnlineSettings settings;
  };
  static Kept kept;
  // Taken before the document is loaded: if the file changes in between, the older number is
  // stored and the next call builds the settings again.
  const unsigned generation = DeploymentConfig::Generation();
  std::lock_guard<std::mutex> lock(kept.mutex);
  if (!kept.made || kept.generation != generation) {
    const std::string path = DeploymentConfig::FilePath();
    const Json config = DeploymentConfig::Load();
    kept.settings = FromJson(config.View(), std::filesystem::path(path).parent_path().string());
    kept.generation = generation;
    kept.made = true;
  }
  return kept.settings;
}

}  // namespace engine
