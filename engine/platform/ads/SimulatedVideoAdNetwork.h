#pragma once
// The first video-ad network on the desktop: ads load through the simulator
// (delay and fill rate per format) and show on its panel.
#include <atomic>
#include <memory>

#include "engine/platform/ads/AdSimulator.h"
#include "engine/platform/ads/VideoAdNetwork.h"

namespace engine {

class SimulatedVideoAdNetwork : public VideoAdNetwork {
 public:
  static constexpr const char* kName = "prima";

  explicit SimulatedVideoAdNetwork(std::shared_ptr<AdSimulator> simulator);

  void Initialize(std::function<void()> onInitComplete) override;
  void SetApplicationVolume(float volume) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                           BannerPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(const std::string& unitId,
                                RewardedInterstitialLoaded done) override;

  bool initialized() const { return *initFlag_; }
  float applicationVolume() const { return volume_; }
  // Banner height for a screen width: the standard 320x50 strip scaled, 50..90 pixels.
  static int AdaptiveBannerHeight(int width);
  int AdaptiveBannerHeightFor(int screenWidth) const override {
    return AdaptiveBannerHeight(screenWidth);
  }

 private:
  std::shared_ptr<AdSimulator> sim_;
  std::shared_ptr<std::atomic<bool>> initFlag_ = std::make_shared<std::atomic<bool>>(false);
  std::atomic<float> volume_{1.0f};
};

}  // namespace engine
