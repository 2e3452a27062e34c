/*
 * Builds each analytics event as a JSON object and appends it as one line to a capped file. Until
 * Initialize opens that file, Send collects the lines in `buffered`; Initialize writes them out
 * and then loads the remote configuration from disk and, if an address is set, through the
 * plugged-in fetcher. All of it works on the one state behind S(), whose mutex guards the event
 * queue, the file and the fetcher.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/CappedLogFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/net/UrlParts.h"
#include "engine/platform/config/DeploymentConfig.h"

namespace engine {
namespace {

struct AnalyticsState {
  std::mutex mutex;
  bool initialized = false;
  CappedLogFile file;
  std::string path;
  std::size_t cap = Analytics::kDefaultFileCap;
  std::deque<std::string> buffered;
  bool warnedFull = false;
  Analytics::Fetcher fetcher;
  RemoteConfigSource remote;
};

AnalyticsState& S() {
  static AnalyticsState s;
  return s;
}

long long NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Json Event(const char* category) {
  Json e = Json::Object();
  e.Set("time", static_cast<std::int64_t>(NowMillis()));
  e.Set("category", category);
  return e;
}

// The caller holds the mutex. After a failed write the file is closed, so the error is logged once
// and later lines are dropped silently.
void WriteLine(AnalyticsState& s, const std::string& line) {
  if (!s.file.IsOpen()) return;
  std::string why;
  if (!s.file.Append(line + "\n", &why)) {
    Log::Error("Analytics: writing " + s.path + " failed (" + why + "); events are no longer kept");
    s.file.Close();
  }
}

void Send(const Json& event) {
  std::string line = event.Dump();
  AnalyticsState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.initialized) {
    WriteLine(s, line);
    return;
  }
  // With 1000 lines waiting, the next event pushes out the first, so the newest 1000 survive. The
  // warning comes once until Shutdown resets it.
  if (s.buffered.size() >= Analytics::kMaxBufferedEvents) {
    s.buffered.pop_front();
    if (!s.warnedFull) {
      Log::Warning("Analytics: not initialised; dropping the oldest events");
      s.warnedFull = true;
    }
  }
  s.buffered.push_back(std::move(line));
}

void LoadRemoteConfig() {
  AnalyticsState& s = S();
  const std::string file =
      Paths::Join(Paths::PersistentDataPath(), Analytics::kRemoteConfigFileName);
  // Loaded before any fetch begins, so saved values are there while the download runs and remain
  // if it fails.
  const bool fromFile = s.remote.LoadFile(file);
  Json config = DeploymentConfig::Load();
  const std::string url = config["analytics"]["remoteConfigUrl"].String();
  if (url.empty()) {
    if (!fromFile) Log::Info("Remote configuration: not configured");
    return;
  }
  // Matches the lower-case prefix at the very start only. The log names the host alone, as the
  // rest of the address may carry keys.
  if (url.rfind("https://", 0) != 0) {
    Log::Warning("Remote configuration: only https addresses are fetched; ignoring " +
                 UrlHost(url));
    return;
  }
  Analytics::Fetcher fetcher;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Copied so that it can be called without the lock: a fetcher that sends an event would
    // otherwise block on the same mutex.
    fetcher = s.fetcher;
  }
  if (!fetcher) {
    Log::Info("Remote configuration: no https fetcher in this build; " + UrlHost(url) +
              " not fetched");
    return;
  }
  // The host is captured by value because `done` may run long after `url` is gone.
  fetcher(url, [host = UrlHost(url)](bool ok, std::string text) {
    if (!ok) {
      Log::Warning("Remote configuration: " + host + " " + (text.empty() ? "not reachable" : text) +
                   "; the values stay as they were");
      return;
    }
    S().remote.LoadText(text, host);
  });
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "?";
}

const char* AdActionName(AdAction action) {
  return action == AdAction::Show ? "Show" : "FailedShow";
}

const char* AdTypeName(AdType type) {
  return type == AdType::Interstitial ? "Interstitial" : "RewardedVideo";
}

void Analytics::Initialize() {
  AnalyticsState& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.initialized) return;
    // Set before the open, so a failed open is not tried again by later calls.
    s.initialized = true;
    s.path = Paths::Join(Paths::PersistentDataPath(), kFileName);
    Paths::EnsureDirectory(Paths::PersistentDataPath());
    std::string why;
    if (!s.file.Open(s.path, s.cap, &why))
      Log::Error("Analytics: cannot open " + s.path + " (" + why + "); events are not kept");
    // Written under the same lock that flips the flag, so no newer event can get into the file
    // ahead of the buffered ones.
    for (auto& line : s.buffered) WriteLine(s, line);
    s.buffered.clear();
  }
  // Runs after the lock is released, because it takes the mutex itself to copy the fetcher.
  LoadRemoteConfig();
}

bool Analytics::IsInitialized() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().initialized;
}

void Analytics::Shutdown() {
  AnalyticsState& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file.Close();
  // Events sent from here on are buffered again until the next Initialize. The cap survives, but
  // the fetcher is cleared below and must be set anew.
  s.initialized = false;
  s.buffered.clear();
  s.warnedFull = false;
  s.fetcher = nullptr;
  s.remote.Reset();
}

void Analytics::SetFileCap(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(S().mutex);
  // Handed to the file when Initialize opens it, so it has to be set before then.
  S().cap = bytes;
}

std::string Analytics::FilePath() {
  return Paths::Join(Paths::PersistentDataPath(), kFileName);
}

void Analytics::SetRemoteConfigFetcher(Fetcher fetcher) {
  std::lock_guard<std::mutex> lock(S().mutex);
  // Read once, during Initialize; one plugged in later does not start a fetch by itself.
  S().fetcher = std::move(fetcher);
}

// Leaves out "score" altogether, so a reader can tell an event without a score from one that
// scored 0.
void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
  Json e = Event("progression");
  e.Set("status", ProgressionStatusName(status));
  e.Set("event", name);
  Send(e);
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name, int score) {
  Json e = Event("progression");
  e.Set("status", ProgressionStatusName(status));
  e.Set("event", name);
  e.Set("score", score);
  Send(e);
}

void Analytics::DesignEvent(std::string_view name) {
  Json e = Event("design");
  e.Set("event", name);
  Send(e);
}

void Analytics::DesignEvent(std::string_view name, double value) {
  Json e = Event("design");
  e.Set("event", name);
  e.Set("value", value);
  Send(e);
}

void Analytics::AdEvent(AdAction action, AdType type, std::string_view networkTag,
                        std::string_view adUnit) {
  Json e = Event("ad");
  e.Set("action", AdActionName(action));
  e.Set("adType", AdTypeName(type));
  e.Set("network", networkTag);
  // The ad unit is stored under the key "placement", which is the name to look for in the file.
  e.Set("placement", adUnit);
  Send(e);
}

bool Analytics::IsRemoteConfigsReady() {
  return S().remote.IsReady();
}

std::string Analytics::GetRemoteConfigsValueAsString(std::string_view key, std::string_view def) {
  return S().remote.GetString(key, def);
}

RemoteConfigSource& Analytics::remoteConfig() {
  return S().remote;
}

}  // namespace engine
