#pragma once
// How the desktop ad networks behave: per format, how long a load takes and
// how often it fills; how long an ad runs. Read from the "simulation" member of
// the "ads" section of the deployment config:
//   {"initDelay": 0.5, "adSeconds": 5, "seed": 1,
//    "prima":   {"banner": {"loadDelay": 1, "fillRate": 1}, "interstitial": {...},
//                "rewarded": {...}, "rewardedInterstitial": {...}},
//    "secunda": {"rewardedVideo": {...}, "video": {...}, "retrySeconds": 30}}
// Missing members keep the defaults (everything fills after about a second).
#include <cstdint>

#include "engine/json/Json.h"

namespace engine {

struct SimulatedFormat {
  double loadDelay = 1.0;  // seconds of real time
  double fillRate = 1.0;   // 0 never fills, 1 always
};

struct SimulatedAdsConfig {
  double initDelay = 0.5;
  double adSeconds = 5.0;  // count-down before the close button
  std::uint32_t seed = 1;  // fill draws repeat from run to run
  SimulatedFormat banner;
  SimulatedFormat interstitial;
  SimulatedFormat rewarded;
  SimulatedFormat rewardedInterstitial;
  SimulatedFormat placementRewarded;  // second network "rewardedVideo"
  SimulatedFormat placementDefault;   // second network default placement
  double placementRetrySeconds = 30;  // a second-network placement without fill tries again

  // Out-of-range values are clamped and logged.
  static SimulatedAdsConfig FromJson(JsonView simulation);
};

}  // namespace engine
