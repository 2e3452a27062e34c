#pragma once
// The play session's ad requests, served by the ad manager.
#include "game/gameplay/SessionAds.h"

class SessionAdsManager : public SessionAds {
 public:
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitialAndLoading(std::function<void(bool)> done,
                                  std::function<void()> closed) override;
};
