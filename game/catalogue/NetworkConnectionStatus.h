#pragma once
// Whether the device is online, by fetching a small known address: every
// `checkNetworkTime` seconds while checking is on, and once on request. One ping
// is in flight at a time, with a time-out shorter than the period; the device
// counts as offline after `checkNetworkCount` failed pings in a row (a count of
// 0 or less counts as 1). URL, period and count come from the deployment config.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class NetworkConnectionStatus : public engine::Component {
 public:
  static inline engine::Ref<NetworkConnectionStatus> ins;
  static inline bool isActive = false;

  bool isConnected = true;
  std::string checkNetworkURL;
  float checkNetworkTime = 10.0f;
  int checkNetworkCount = 3;
  float currentTime = 0;
  int numberError = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  static void setActive(bool on);
  // One fetch of the URL; the callback gets true when it came back without error.
  void checkNetwork(std::function<void(bool)> callback);
  bool pingInFlight() const { return pinging_; }
  // Seconds a ping may take: half the period, at most 5.
  double PingTimeout() const;

 private:
  engine::Routine PingRoutine();
  bool pinging_ = false;
};
