/*
 * Passes the menu's ad requests to AdsManager, handing over the callbacks. With no manager it logs
 * a warning and reports failure before returning.
 */
#include "game/scenes/AdsMenuAds.h"

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"

void AdsMenuAds::ShowAdsAndLoading(bool isMain, ResultCallback onResult, Callback onClosed) {
  if (AdsManager* ads = AdsManager::ins.get()) {
    ads->ShowAdsAndLoading(isMain, std::move(onResult), std::move(onClosed));
    return;
  }
  // Only onResult is answered here, not onClosed, so a caller must also go on when it gets false.
  engine::Log::Warning("No ad manager: no interstitial");
  if (onResult) onResult(false);
}

void AdsMenuAds::ShowRewardedAd(Callback success, Callback fail, Callback skip) {
  if (AdsManager* ads = AdsManager::ins.get()) {
    ads->ShowRewardedAd(std::move(success), std::move(fail), std::move(skip));
    return;
  }
  engine::Log::Warning("No ad manager: no rewarded video");
  if (fail) fail();
}
