#pragma once
// The analytics service: progression, design and ad events appended as JSON
// lines to "analytics.jsonl" in the data folder, and its remote configuration.
// Events sent before Initialize are kept (up to a bound) and written then.
// Safe from any thread.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/RemoteConfigSource.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, FailedShow };
enum class AdType { Interstitial, RewardedVideo };

const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdTypeName(AdType type);

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRemoteConfigFileName = "remote_config.json";
  static constexpr size_t kMaxBufferedEvents = 1000;
  // Past this size the events file moves to kFileName + ".1" and a new one starts.
  static constexpr size_t kDefaultFileCap = 4 * 1024 * 1024;
  static void SetFileCap(size_t bytes);

  // Gets (url, done(ok, text)): the body when ok, else what became of the request ("not
  // reachable (...)", "answered HTTP 500"). The network layer plugs one in. Without it an
  // https address is logged and not fetched.
  using Fetcher = std::function<void(const std::string& url,
                                     std::function<void(bool ok, std::string text)> done)>;

  // Opens the event file in the data folder and loads the remote configuration:
  // "remote_config.json" in the data folder, then the deployment config's
  // "analytics": {"remoteConfigUrl": "https://..."} when one is set. Later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
  // Closes the file and forgets everything (tests, shutdown).
  static void Shutdown();
  static std::string FilePath();
  static void SetRemoteConfigFetcher(Fetcher fetcher);

  static void ProgressionEvent(ProgressionStatus status, std::string_view name);
  static void ProgressionEvent(ProgressionStatus status, std::string_view name, int score);
  static void DesignEvent(std::string_view name);
  static void DesignEvent(std::string_view name, double value);
  // networkTag names the ad network; adUnit is the ad unit id, game id or placement.
  static void AdEvent(AdAction action, AdType type, std::string_view networkTag,
                      std::string_view adUnit);

  static bool IsRemoteConfigsReady();
  static std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view def);
  static RemoteConfigSource& remoteConfig();
};

}  // namespace engine
