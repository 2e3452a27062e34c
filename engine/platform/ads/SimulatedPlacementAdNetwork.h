#pragma once
// The second video-ad network on the desktop. After start-up its placements
// ("rewardedVideo" and the default one) load through the simulator; a shown
// placement loads again, and one without fill tries again later.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/ads/AdSimulator.h"
#include "engine/platform/ads/PlacementAdNetwork.h"

namespace engine {

class SimulatedPlacementAdNetwork
    : public PlacementAdNetwork,
      public std::enable_shared_from_this<SimulatedPlacementAdNetwork> {
 public:
  static constexpr const char* kName = "secunda";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  explicit SimulatedPlacementAdNetwork(std::shared_ptr<AdSimulator> simulator);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override;
  bool IsReady(const std::string& placementId = kDefaultPlacement) const override;
  void Show(const std::string& placementId = kDefaultPlacement) override;
  void AddListener(std::shared_ptr<PlacementAdListener> listener) override;
  void RemoveListener(const std::shared_ptr<PlacementAdListener>& listener) override;

  bool testMode() const;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  const SimulatedFormat* FormatOf(const std::string& placementId) const;
  void LoadPlacement(const std::string& placementId, double delay);
  void FinishLoad(const std::string& placementId);
  std::vector<std::shared_ptr<PlacementAdListener>> Listeners();

  std::shared_ptr<AdSimulator> sim_;
  mutable std::mutex mutex_;
  bool starting_ = false;
  bool initialized_ = false;
  bool testMode_ = false;
  std::map<std::string, State> placements_;
  std::vector<std::weak_ptr<PlacementAdListener>> listeners_;
};

}  // namespace engine
