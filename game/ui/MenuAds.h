#pragma once
// What the menu screens ask of the ad service. The scene layout hands them the live one;
// tests hand them a scripted one.
#include <functional>

class IMenuAds {
 public:
  using Callback = std::function<void()>;
  using ResultCallback = std::function<void(bool)>;

  virtual ~IMenuAds() = default;
  // An interstitial if the ad service allows one now: `onResult(false)` when none will show,
  // `onClosed` when a shown one closes.
  virtual void ShowAdsAndLoading(bool isMain, ResultCallback onResult, Callback onClosed) = 0;
  virtual void ShowRewardedAd(Callback success, Callback fail, Callback skip) = 0;
};
