/*
 * Forwards the session's requests to AdsManager::ins, read afresh on each call; without a manager
 * the banner calls do nothing.
 */
#include "game/services/SessionAdsManager.h"

#include "game/services/AdsManager.h"

void SessionAdsManager::ShowBanner() {
  if (AdsManager* ads = AdsManager::ins) ads->showBannerView();
}

void SessionAdsManager::HideBanner() {
  if (AdsManager* ads = AdsManager::ins) ads->hideBannerView();
}

void SessionAdsManager::ShowInterstitialAndLoading(std::function<void(bool)> done,
                                                   std::function<void()> closed) {
  AdsManager* ads = AdsManager::ins;
  if (!ads) {
    // Answered with false so a caller waiting on done can go on; closed is not called.
    if (done) done(false);
    return;
  }
  ads->ShowAdsAndLoading(true, std::move(done), std::move(closed));
}
