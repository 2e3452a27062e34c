/*
 * Pings one address at a fixed period and keeps isConnected up to date from the results. Awake
 * loads the settings, Update counts time and starts PingRoutine, and the routine turns consecutive
 * failures into an offline state. checkNetwork is a separate single request that reports to its
 * callback and leaves that state alone.
 */
#include "game/catalogue/NetworkConnectionStatus.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/UrlParts.h"
#include "engine/net/Web.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/time/Time.h"

void NetworkConnectionStatus::Awake() {
  const engine::OnlineSettings s = engine::OnlineSettings::Load();
  // An address set beforehand wins over the settings; the period and the count are always
  // overwritten.
  if (checkNetworkURL.empty()) checkNetworkURL = s.pingUrl;
  checkNetworkTime = static_cast<float>(s.pingPeriod);
  checkNetworkCount = s.pingCount;
}

void NetworkConnectionStatus::Start() {
  // The first instance to start keeps the shared pointer.
  if (!ins) ins = this;
}

void NetworkConnectionStatus::setActive(bool on) {
  isActive = on;
}

double NetworkConnectionStatus::PingTimeout() const {
  // Half the period, held between 0.1 and 5 seconds: a period of 4 gives 2, and a period of 20
  // gives 10, cut to 5.
  return std::clamp(static_cast<double>(checkNetworkTime) * 0.5, 0.1, 5.0);
}

void NetworkConnectionStatus::Update() {
  if (!isActive) return;
  currentTime += engine::Time::deltaTime();
  if (currentTime <= checkNetworkTime) return;
  // Reset before the pinging_ test, so a skipped check waits a whole new period.
  currentTime = 0;
  // The previous ping is still out: this period's check is skipped, not stacked.
  if (pinging_) return;
  StartRoutine(PingRoutine());
}

engine::Routine NetworkConnectionStatus::PingRoutine() {
  pinging_ = true;
  engine::HttpRequest request;
  request.url = checkNetworkURL;
  request.timeoutSeconds = PingTimeout();
  request.maxResponseBytes = 64 * 1024;
  auto fetch = engine::Web::Fetch(std::move(request), this);
  auto answered = engine::WaitUntil([fetch] { return fetch->done; });
  co_await answered;
  pinging_ = false;
  // One good answer clears the count. With a limit of 3, two failures in a row still read as
  // connected and the third goes offline.
  numberError = fetch->result.ok() ? 0 : numberError + 1;
  // A configured count of 0 or less acts as 1, so the first failure is enough.
  const int limit = std::max(1, checkNetworkCount);
  if (numberError < limit) {
    isConnected = true;
  } else {
    // Said once when the device goes offline, not on every ping after.
    if (isConnected)
      engine::Log::Warning("CHECKED NETWORK ERROR :: PING URL " + engine::UrlHost(checkNetworkURL) +
                           (fetch->result.reached() ? " answered " : " is not reachable: ") +
                           fetch->result.Describe());
    isConnected = false;
  }
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
  engine::HttpRequest request;
  request.url = checkNetworkURL;
  request.timeoutSeconds = PingTimeout();
  request.maxResponseBytes = 64 * 1024;
  // Without a client the callback gets false at once, inside this call.
  if (!engine::Web::Client()) {
    if (callback) callback(false);
    return;
  }
  engine::Web::Client()->Send(
      std::move(request),
      [callback](const engine::HttpResult& r) {
        if (callback) callback(r.ok());
      },
      this);
}
