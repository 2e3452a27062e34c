#pragma once
// What the play session asks of the ad service. The scene plugs the ad manager in;
// without one (tests, a bare session) the session leaves at once.
#include <functional>

class SessionAds {
 public:
  virtual ~SessionAds() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // An interstitial behind the loading overlay: `done(false)` when none was shown,
  // `closed()` once a shown one closed.
  virtual void ShowInterstitialAndLoading(std::function<void(bool)> done,
                                          std::function<void()> closed) = 0;
};
