#pragma once
// The rewarded advertisements play asks for, as plain calls. The ad manager
// lives in a later module, so the scene that builds the play screens hands
// these in (RewardAdsOf<AdsManager>() there). Left empty, every request fails
// at once, as when no ad can be shown.
#include <functional>

struct RewardAds {
  using Callback = std::function<void()>;
  using Request = std::function<void(Callback success, Callback fail, Callback skip)>;

  Request showRewarded;
  Request showRewardedInterstitial;
  std::function<bool()> rewardedInterstitialReady;
  // A rewarded interstitial still covers the screen (its reward may come before it closes).
  std::function<bool()> rewardedInterstitialOnScreen;

  void ShowRewardedAd(Callback success, Callback fail, Callback skip) const {
    Forward(showRewarded, std::move(success), std::move(fail), std::move(skip));
  }
  void ShowRewardedInterstitialAd(Callback success, Callback fail, Callback skip) const {
    Forward(showRewardedInterstitial, std::move(success), std::move(fail), std::move(skip));
  }
  bool IsRewardedInterstitialAdReady() const {
    return rewardedInterstitialReady && rewardedInterstitialReady();
  }
  bool IsRewardedInterstitialOnScreen() const {
    return rewardedInterstitialOnScreen && rewardedInterstitialOnScreen();
  }

 private:
  static void Forward(const Request& request, Callback success, Callback fail, Callback skip) {
    if (request)
      request(std::move(success), std::move(fail), std::move(skip));
    else if (fail)
      fail();
  }
};

// Requests through `Manager::ins` at the moment they are made; no manager
// alive reads as no ad.
template <typename Manager>
RewardAds RewardAdsOf() {
  RewardAds ads;
  ads.showRewarded = [](RewardAds::Callback s, RewardAds::Callback f, RewardAds::Callback k) {
    if (auto* m = Manager::ins.get())
      m->ShowRewardedAd(std::move(s), std::move(f), std::move(k));
    else if (f)
      f();
  };
  ads.showRewardedInterstitial = [](RewardAds::Callback s, RewardAds::Callback f,
                                    RewardAds::Callback k) {
    if (auto* m = Manager::ins.get())
      m->ShowRewardedInterstitialAd(std::move(s), std::move(f), std::move(k));
    else if (f)
      f();
  };
  ads.rewardedInterstitialReady = [] {
    auto* m = Manager::ins.get();
    return m && m->IsRewardedInterstitialAdReady();
  };
  ads.rewardedInterstitialOnScreen = [] {
    auto* m = Manager::ins.get();
    return m && m->IsRewardedInterstitialOnScreen();
  };
  return ads;
}
