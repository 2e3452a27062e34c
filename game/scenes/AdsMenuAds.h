#pragma once
// The menu screens' ad requests, served by the run's ad manager. Without one no interstitial
// shows and a rewarded video fails.
#include "game/ui/MenuAds.h"

class AdsMenuAds : public IMenuAds {
 public:
  void ShowAdsAndLoading(bool isMain, ResultCallback onResult, Callback onClosed) override;
  void ShowRewardedAd(Callback success, Callback fail, Callback skip) override;
};
