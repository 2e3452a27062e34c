/*
 * Shows banners, interstitials and rewarded ads over two networks and hands the results back
 * through stored callbacks. Start calls Init, which settles the networks, hooks up their events
 * and, once prima is up, requests the first ads. Events are posted through OnMain and handled
 * later, so state set right after a Show call is in place before its outcome arrives. A request
 * served by a rewarded ad holds pendingReward_ and three callbacks until Reward, RewardError or
 * RewardSkip clears them; interstitials keep one callback, adsFullScreenCloseCb, and end in
 * FullScreenClose.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ads/SimulatedPlacementAdNetwork.h"
#include "engine/platform/ads/SimulatedVideoAdNetwork.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/AlphaLoading.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/services/BannerArea.h"

using engine::AdAction;
using engine::AdType;
using engine::Analytics;
using engine::Log;

// The second network's listener: forwards to the manager on the main thread.
class AdsManager::SecundaListener : public engine::PlacementAdListener {
 public:
  // Holds a Ref, not a pointer, so an event that comes after the manager is gone is dropped in
  // OnMain.
  explicit SecundaListener(engine::Ref<AdsManager> owner) : owner_(std::move(owner)) {}
  void OnFinish(const std::string& placementId, engine::ShowResult result) override {
    OnMain(owner_,
           [placementId, result](AdsManager& m) { m.HandleSecundaFinish(placementId, result); });
  }

 private:
  engine::Ref<AdsManager> owner_;
};

// Each field's default is passed as the fallback for its own key, so a partial config replaces
// just the ids it names.
AdsManager::AdUnits AdsManager::AdUnits::FromConfig(engine::JsonView ads) {
  AdUnits u;
  engine::JsonView prima = ads["prima"];
  u.banner = prima["bannerUnitId"].String(u.banner);
  u.interstitial = prima["interstitialUnitId"].String(u.interstitial);
  u.rewarded = prima["rewardedUnitId"].String(u.rewarded);
  u.rewardedInterstitial = prima["rewardedInterstitialUnitId"].String(u.rewardedInterstitial);
  u.gameId = ads["secunda"]["gameId"].String(u.gameId);
  return u;
}

void AdsManager::OnMain(engine::Ref<AdsManager> self, std::function<void(AdsManager&)> work) {
  engine::MainThread::Post([self, work = std::move(work)] {
    // The Ref is resolved when the posted work runs, not when it is posted, so a manager destroyed
    // in between is never touched.
    if (AdsManager* m = self.get()) work(*m);
  });
}

// ------------------------------------------------------------------ set-up

void AdsManager::UseNetworks(std::shared_ptr<engine::VideoAdNetwork> prima,
                             std::shared_ptr<engine::PlacementAdNetwork> secunda) {
  // Either network may be null: EnsureNetworks puts a simulated one in its place.
  prima_ = std::move(prima);
  secunda_ = std::move(secunda);
}

void AdsManager::UseOverlay(Callback startLoading, Callback endLoading) {
  overlayStart_ = std::move(startLoading);
  overlayEnd_ = std::move(endLoading);
}

// The first manager to wake becomes the shared instance and survives scene changes; a later one
// destroys its own object.
void AdsManager::Awake() {
  if (ins && ins.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  engine::Object::DontDestroyOnLoad(gameObject());
  ins = this;
}

void AdsManager::Start() {
  // A duplicate turned away in Awake must not initialise the networks a second time.
  if (ins.get() != this) return;
  Init(true);
}

void AdsManager::OnDestroy() {
  // A destroyed duplicate must not clear the reference to the manager in use.
  if (ins.get() == this) ins.reset();
  // The network can be shared with other owners and outlive the manager, so the listener is taken
  // off explicitly.
  if (secunda_ && listener_) secunda_->RemoveListener(listener_);
  if (simulator_) simulator_->Shutdown();
}

// Fills in whichever network was not supplied; when both are missing, they share one simulator.
// Without a current World nothing is created, and Init then reports the lack and stops.
void AdsManager::EnsureNetworks(const engine::Json& config) {
  if (prima_ && secunda_) return;
  engine::World* world = engine::World::Current();
  if (!world) return;
  simulator_ = engine::AdSimulator::Create(
      *world, engine::SimulatedAdsConfig::FromJson(config["ads"]["simulation"]));
  if (!prima_) prima_ = std::make_shared<engine::SimulatedVideoAdNetwork>(simulator_);
  if (!secunda_) secunda_ = std::make_shared<engine::SimulatedPlacementAdNetwork>(simulator_);
}

void AdsManager::Init(bool) {
  const engine::Json config = engine::DeploymentConfig::Load();
  // Ids set through UseAdUnits win over the deployment config.
  if (!unitsGiven_) units_ = AdUnits::FromConfig(config["ads"]);
  EnsureNetworks(config);
  if (!prima_ || !secunda_) {
    Log::Error("AdsManager: no ad networks; ads stay off");
    return;
  }
  // Has to follow EnsureNetworks, because the reserved height is asked from prima_.
  if (!GameStatic::isRemoveAds() && !bannerHiddenByCaller_) ReserveBannerArea();
  engine::Ref<AdsManager> self(this);
  prima_->Initialize([self] { OnMain(self, [](AdsManager& m) { m.OnPrimaInitialised(); }); });
  prima_->SetApplicationVolume(0.5f);
  secunda_->Initialize(units_.gameId, GameConstants::isTestMode);
  // Kept in a member so that OnDestroy can remove this same listener.
  listener_ = std::make_shared<SecundaListener>(self);
  secunda_->AddListener(listener_);
}

void AdsManager::OnPrimaInitialised() {
  adsRemoved = GameStatic::isRemoveAds();
  // Removing ads stops banners and interstitials, but rewarded videos are still loaded, since the
  // player asks for those.
  if (adsRemoved) {
    RequestRewarded();
    return;
  }
  // A banner hidden before the networks were up (a song already playing) stays hidden.
  if (bannerHiddenByCaller_)
    RequestBanner();
  else
    showBannerView();
  requestPrima();
}

// ------------------------------------------------------------------ loading

void AdsManager::requestPrima() {
  if (adsRemoved) return;
  RequestInterstitial();
  RequestRewarded();
  RequestRewardedInterstitial();
}

// Replaces the held interstitial with a new one and starts loading it. It is called again as soon
// as an interstitial is shown, so the next one loads meanwhile.
void AdsManager::RequestInterstitial() {
  if (!prima_) return;
  interstitialLoadFailed_ = false;
  interstitialAd = prima_->CreateInterstitial(units_.interstitial);
  engine::Ref<AdsManager> self(this);
  interstitialAd->Closed.Subscribe(
      [self] { OnMain(self, [](AdsManager& m) { m.FullScreenClose(); }); });
  // The handler remembers which ad it belongs to, so a late failure of a replaced ad does not mark
  // its successor as failed.
  std::weak_ptr<engine::InterstitialAd> weak = interstitialAd;
  interstitialAd->FailedToLoad.Subscribe([self, weak](const engine::AdError&) {
    OnMain(self, [weak](AdsManager& m) {
      if (m.interstitialAd == weak.lock()) m.interstitialLoadFailed_ = true;
    });
  });
  interstitialAd->Load();
}

// Replaces the held rewarded ad and starts loading. A load failure is not retried from its
// handler; the next ShowRewardedAd that finds nothing to show asks again.
void AdsManager::RequestRewarded() {
  if (!prima_) return;
  rewardedAd = prima_->CreateRewarded(units_.rewarded);
  engine::Ref<AdsManager> self(this);
  rewardedAd->FailedToLoad.Subscribe([self](const engine::AdError& e) {
    OnMain(self, [e](AdsManager& m) { m.HandleRewardBasedVideoFailedToLoad(e); });
  });
  rewardedAd->UserEarnedReward.Subscribe([self](const engine::AdReward& r) {
    OnMain(self, [r](AdsManager& m) { m.HandleRewardBasedVideoRewarded(r); });
  });
  rewardedAd->Closed.Subscribe(
      [self] { OnMain(self, [](AdsManager& m) { m.HandleRewardBasedVideoClosed(); }); });
  rewardedAd->Load();
}

void AdsManager::RequestRewardedInterstitial() {
  if (!prima_) return;
  engine::Ref<AdsManager> self(this);
  prima_->LoadRewardedInterstitial(
      units_.rewardedInterstitial,
      [self](std::shared_ptr<engine::RewardedInterstitialAd> ad, const engine::AdError* error) {
        if (error || !ad) return;  // dropped until the next request
        // The posted work carries the shared pointer, which keeps the ad alive until the manager
        // takes it over.
        OnMain(self, [ad](AdsManager& m) { m.OnRewardedInterstitialLoaded(ad); });
      });
}

void AdsManager::OnRewardedInterstitialLoaded(std::shared_ptr<engine::RewardedInterstitialAd> ad) {
  Log::Info("Rewarded interstitial ad loaded");
  rewardedInterstitialAd = ad;
  engine::Ref<AdsManager> self(this);
  // The handlers are stored in the ad itself, so capturing a shared pointer there would make the
  // ad keep itself alive.
  std::weak_ptr<engine::RewardedInterstitialAd> weak = ad;
  ad->Presented.Subscribe([self, weak] {
    OnMain(self, [weak](AdsManager& m) {
      // ShowRewardedInterstitialAd has already let go of the ad it shows; comparing the two makes
      // sure that a newer ad loaded since is not dropped.
      if (m.rewardedInterstitialAd && m.rewardedInterstitialAd == weak.lock())
        m.rewardedInterstitialAd.reset();
      Log::Info("Rewarded interstitial ad has presented.");
    });
  });
  ad->FailedToPresent.Subscribe([self, weak](const engine::AdError&) {
    OnMain(self, [weak](AdsManager& m) {
      if (m.rewardedInterstitialAd && m.rewardedInterstitialAd == weak.lock())
        m.rewardedInterstitialAd.reset();
      m.rewardedInterstitialOnScreen_ = false;
      Log::Info("Rewarded interstitial ad has failed to present.");
      // The route test keeps this failure from ending a request that another kind of ad is
      // serving.
      if (m.pendingReward_ == RewardRoute::RewardedInterstitial) m.RewardError();
    });
  });
  ad->Paid.Subscribe([self](const engine::AdValue&) {
    // Revenue from the impression only; the reward comes through the show's callback.
    OnMain(self,
           [](AdsManager&) { Log::Info("Rewarded interstitial ad has received a paid event."); });
  });
  ad->Dismissed.Subscribe([self] {
    OnMain(self, [](AdsManager& m) {
      Log::Info("Rewarded interstitial ad has dismissed presentation.");
      m.rewardedInterstitialOnScreen_ = false;
      m.RequestRewardedInterstitial();
      Log::Info("Done reward video. Try load again");
      // An earned reward goes through Reward(), which sets the route back to None, so a dismissal
      // handled after it does not report a skip as well.
      if (m.pendingReward_ == RewardRoute::RewardedInterstitial && !m.rewardEarned) m.RewardSkip();
    });
  });
}

// Does nothing while a banner object exists, so repeated calls do not create a second one.
void AdsManager::RequestBanner() {
  if (adsRemoved || bannerView || !prima_) return;
  bannerView = prima_->CreateBanner(units_.banner, engine::BannerPosition::Bottom);
  engine::Ref<AdsManager> self(this);
  bannerView->Loaded.Subscribe([self] { OnMain(self, [](AdsManager& m) { m.OnBannerLoaded(); }); });
  bannerView->FailedToLoad.Subscribe([self](const engine::AdError& e) {
    OnMain(self, [e](AdsManager& m) {
      Log::Info("Fail to load banner " + e.message);
      // No banner is coming this run: the strip kept for it goes back to the screens.
      m.bannerNoFill_ = true;
      BannerArea::heightDevideWidth = 0;
    });
  });
  bannerView->Load();
}

// Visibility is decided on arrival, because the caller may have hidden the banner or removed ads
// while it was loading.
void AdsManager::OnBannerLoaded() {
  if (!bannerView) return;
  if (isShowBanner && !adsRemoved) {
    // The size is known only now; storing it here lets the banner area make room at once.
    ShowLoadedBanner();
  } else {
    bannerView->Hide();
  }
}

// ------------------------------------------------------------------ banner

void AdsManager::showBannerView() {
  isShowBanner = true;
  bannerHiddenByCaller_ = false;
  if (!bannerView) {
    if (!adsRemoved) ReserveBannerArea();
    RequestBanner();
    return;
  }
  ShowLoadedBanner();
}

void AdsManager::ShowLoadedBanner() {
  bannerView->Show();
  const int w = bannerView->WidthInPixels();
  const int h = bannerView->HeightInPixels();
  Log::Info("Banner size " + std::to_string(w) + "x" + std::to_string(h));
  // The area is stored as height over width, so it does not depend on pixel size: a 1080x162
  // banner gives 0.15. A width of 0 means the size is not known yet.
  if (w > 0)
    BannerArea::heightDevideWidth = static_cast<float>(h) / static_cast<float>(w);
  else if (!bannerNoFill_)
    ReserveBannerArea();  // still loading: the strip stays kept
}

// Uses the height the network expects for the full screen width: 1200 wide with an expected 180
// gives 0.15. With no network, width or height, the earlier value stays.
void AdsManager::ReserveBannerArea() {
  const int w = engine::Screen::width();
  const int h = prima_ && w > 0 ? prima_->AdaptiveBannerHeightFor(w) : 0;
  if (h > 0) BannerArea::heightDevideWidth = static_cast<float>(h) / static_cast<float>(w);
}

void AdsManager::hideBannerView() {
  if (bannerView) {
    Log::Info("Hide banner view");
    bannerView->Hide();
  }
  // A strip kept for a banner still on its way is given back too.
  BannerArea::heightDevideWidth = 0;
  isShowBanner = false;
  // Remembered because Init and OnPrimaInitialised may run later and would otherwise reserve the
  // strip or show the banner again.
  bannerHiddenByCaller_ = true;
}

// From here on the flag makes RequestBanner and ShowAdsAndLoading turn requests away. The banner
// is hidden but its object is kept.
void AdsManager::RemoveAdsSuccess() {
  adsRemoved = true;
  // The area must not keep room for a banner that is gone.
  BannerArea::heightDevideWidth = 0;
  if (bannerView) {
    bannerView->Hide();
    isShowBanner = false;
  }
}

// ------------------------------------------------------------------ rewarded

bool AdsManager::isPrimaReady() const {
  return interstitialAd && interstitialAd->IsLoaded();
}

bool AdsManager::SecundaReady(const std::string& placement) const {
  return secunda_ && secunda_->IsInitialized() && secunda_->IsReady(placement);
}

// Tries four sources in order: prima rewarded, secunda rewarded, prima interstitial, secunda
// default placement. If none is ready, fail is called at once and a new rewarded ad is requested.
void AdsManager::ShowRewardedAd(Callback success, Callback fail, Callback skip) {
  if (RefuseWhileRewardShows(fail)) return;
  adsRewardSuccessCb = std::move(success);
  adsRewardFailCb = std::move(fail);
  adsRewardSkipCb = std::move(skip);
  rewardEarned = false;
  pendingReward_ = RewardRoute::None;

  if (rewardedAd && rewardedAd->IsLoaded()) {
    // The route is set before Show, since the handlers ignore reward events whose route does not
    // match it.
    pendingReward_ = RewardRoute::PrimaRewarded;
    rewardedAd->Show();
    StartOverlay();
    return;
  }
  if (SecundaReady(kRewardedPlacement)) {
    pendingReward_ = RewardRoute::SecundaRewarded;
    secunda_->Show(kRewardedPlacement);
    StartOverlay();
    return;
  }
  // No rewarded ad: an interstitial watched to its close counts as the reward.
  if (isPrimaReady()) {
    Log::Info("prima ready, show fake reward ads now ");
    interstitialAd->Show();
    StartOverlay();
    RequestInterstitial();
    // The success callback moves to the close slot, so FullScreenClose delivers it. The request is
    // then cleared, which drops fail and skip: this path reports neither.
    adsFullScreenCloseCb = std::move(adsRewardSuccessCb);
    ClearRewardRequest();
    Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kPrimaTag, units_.interstitial);
    return;
  }
  if (SecundaReady(engine::PlacementAdNetwork::kDefaultPlacement)) {
    Log::Info("prima not ready, show secunda now ");
    secunda_->Show(engine::PlacementAdNetwork::kDefaultPlacement);
    adsFullScreenCloseCb = std::move(adsRewardSuccessCb);
    ClearRewardRequest();
    StartOverlay();
    Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kSecundaTag, units_.gameId);
    return;
  }
  // Taken out before the request is cleared and called after, so a callback that starts a new
  // request does not have it wiped.
  Callback failNow = std::move(adsRewardFailCb);
  ClearRewardRequest();
  if (failNow) failNow();
  RequestRewarded();
  Analytics::AdEvent(AdAction::FailedShow, AdType::RewardedVideo, kPrimaTag, units_.rewarded);
  Log::Info("No video available");
}

// Serves only a rewarded interstitial already loaded and has no fallback to other ads: without
// one, fail is called and loading starts for the next attempt.
void AdsManager::ShowRewardedInterstitialAd(Callback success, Callback fail, Callback skip) {
  if (RefuseWhileRewardShows(fail)) return;
  adsRewardSuccessCb = std::move(success);
  adsRewardFailCb = std::move(fail);
  adsRewardSkipCb = std::move(skip);
  rewardEarned = false;
  pendingReward_ = RewardRoute::None;

  if (rewardedInterstitialAd) {
    pendingReward_ = RewardRoute::RewardedInterstitial;
    // Forgotten at once, so a second request cannot show the same ad again.
    auto ad = std::move(rewardedInterstitialAd);
    rewardedInterstitialAd.reset();
    rewardedInterstitialOnScreen_ = true;
    StartOverlay();
    engine::Ref<AdsManager> self(this);
    ad->Show([self](const engine::AdReward&) {
      OnMain(self, [](AdsManager& m) {
        // A reward that comes after the request has already been settled is ignored.
        if (m.pendingReward_ == RewardRoute::RewardedInterstitial) m.Reward();
      });
    });
    return;
  }
  Callback failNow = std::move(adsRewardFailCb);
  ClearRewardRequest();
  if (failNow) failNow();
  RequestRewardedInterstitial();
  Analytics::AdEvent(AdAction::FailedShow, AdType::RewardedVideo, kPrimaTag,
                     units_.rewardedInterstitial);
  Log::Info("No reward full video available");
}

// Returns true when the new request must stop. It calls the new caller's fail and leaves the
// stored callbacks of the running request alone.
bool AdsManager::RefuseWhileRewardShows(const Callback& fail) {
  if (pendingReward_ == RewardRoute::None) return false;
  // Replacing the callbacks would lose the outcome of the ad the player is watching.
  Log::Warning("AdsManager: a rewarded ad is already showing; the new request is refused");
  if (fail) fail();
  return true;
}

void AdsManager::HandleRewardBasedVideoRewarded(const engine::AdReward&) {
  // Only noted here; the reward is paid in HandleRewardBasedVideoClosed, when the player is back
  // from the ad.
  if (pendingReward_ == RewardRoute::PrimaRewarded) rewardEarned = true;
}

void AdsManager::HandleRewardBasedVideoClosed() {
  // The next ad is requested whether or not the closed one was serving a request.
  RequestRewarded();
  Log::Info("Done reward video. Try load again");
  if (pendingReward_ != RewardRoute::PrimaRewarded) return;
  if (rewardEarned) {
    Reward();
    Analytics::AdEvent(AdAction::Show, AdType::RewardedVideo, kPrimaTag, units_.rewarded);
  } else {
    RewardSkip();
  }
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const engine::AdError&) {
  Log::Info("Fail to load. Try load again");
  // A load failure concerns only a request this ad was serving, never one another ad serves.
  if (pendingReward_ == RewardRoute::PrimaRewarded) RewardError();
}

void AdsManager::HandleSecundaFinish(const std::string& placementId, engine::ShowResult result) {
  // Other placements serve as plain full-screen ads, so their end runs the close callback whatever
  // the result was.
  if (placementId != kRewardedPlacement) {
    FullScreenClose();
    return;
  }
  // A finish with no matching request, such as a repeated one, changes nothing.
  if (pendingReward_ != RewardRoute::SecundaRewarded) return;
  switch (result) {
    case engine::ShowResult::Failed:
      RewardError();
      break;
    case engine::ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      RewardSkip();
      break;
    case engine::ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      Reward();
      Analytics::AdEvent(AdAction::Show, AdType::RewardedVideo, kSecundaTag, kSecundaRewardTag);
      break;
  }
}

// ------------------------------------------------------------------ outcomes

void AdsManager::ClearRewardRequest() {
  adsRewardSuccessCb = nullptr;
  adsRewardFailCb = nullptr;
  adsRewardSkipCb = nullptr;
  pendingReward_ = RewardRoute::None;
}

// Both cool-downs restart together, so an ad shown on one kind of screen also delays the next on
// the other.
void AdsManager::MarkAdEnded() {
  const float now = engine::Time::realtimeSinceStartup();
  lastAdEndTimeMain = now;
  lastAdEndTimeMenu = now;
}

void AdsManager::Reward() {
  // Read before ClearRewardRequest resets it; it decides below whether an overlay is left to end.
  const bool pending = pendingReward_ != RewardRoute::None;
  Callback success = std::move(adsRewardSuccessCb);
  ClearRewardRequest();
  rewardEarned = true;
  MarkAdEnded();
  if (success) {
    // The success callback's owner ends the overlay.
    OnMain(engine::Ref<AdsManager>(this), [success](AdsManager&) { success(); });
  } else if (pending) {
    EndOverlay();
  }
}

// Unlike RewardSkip, it does not restart the cool-downs, as no ad was watched.
void AdsManager::RewardError() {
  Callback fail = std::move(adsRewardFailCb);
  ClearRewardRequest();
  if (fail) fail();
  EndOverlay();
}

void AdsManager::RewardSkip() {
  Callback skip = std::move(adsRewardSkipCb);
  // Cleared before skip is called, so the callback may start a new request without being refused.
  ClearRewardRequest();
  MarkAdEnded();
  if (skip) skip();
  EndOverlay();
}

void AdsManager::FullScreenClose() {
  EndOverlay();
  MarkAdEnded();
  // The slot is emptied before the call, so the callback runs once and may itself set up another
  // full-screen ad.
  Callback closed = std::move(adsFullScreenCloseCb);
  adsFullScreenCloseCb = nullptr;
  if (closed) closed();
}

void AdsManager::StartOverlay() {
  if (overlayStart_) {
    overlayStart_();
  } else if (AlphaLoading* overlay = AlphaLoading::Instance()) {
    overlay->StartLoading();
  }
}

void AdsManager::EndOverlay() {
  if (overlayEnd_) {
    overlayEnd_();
  } else if (AlphaLoading::HasInstance()) {
    AlphaLoading::Instance()->EndLoading();
  }
}

// ------------------------------------------------------------------ interstitials

bool AdsManager::CanShowInterstitial(bool isMain) const {
  // An ad ending at 100 s with a cool-down of 30 blocks until 130 s, when 30 < 30 is false. The
  // main time starts far in the past, so the first main request passes at once, while the menu
  // time starts at 0 and makes menus wait one cool-down from start-up.
  const float now = engine::Time::realtimeSinceStartup();
  if (isMain) {
    if (now - lastAdEndTimeMain < static_cast<float>(GameConstants::interstitialCooldownMain))
      return false;
  } else if (now - lastAdEndTimeMenu <
             static_cast<float>(GameConstants::interstitialCooldownMenu)) {
    return false;
  }
  return engine::PlayerPrefs::GetInt(kSongsPlayedKey, 0) >=
         GameConstants::minSongsBeforeInterstitial;
}

bool AdsManager::ShowPrimaInterstitial(const char* readyLog) {
  if (!isPrimaReady()) return false;
  Log::Info(readyLog);
  interstitialAd->Show();
  // Requested right after the show, so the next interstitial loads while this one is on screen.
  RequestInterstitial();
  return true;
}

bool AdsManager::ShowSecundaDefault(const char* readyLog) {
  if (!SecundaReady(engine::PlacementAdNetwork::kDefaultPlacement)) return false;
  Log::Info(readyLog);
  secunda_->Show(engine::PlacementAdNetwork::kDefaultPlacement);
  return true;
}

void AdsManager::InterstitialUnavailable(bool logIt) {
  if (logIt) Log::Info("prima not ready, secunda neither ");
  // Dropped first, because FullScreenClose below would otherwise call it although no ad was shown.
  adsFullScreenCloseCb = nullptr;
  Analytics::AdEvent(AdAction::FailedShow, AdType::Interstitial, kPrimaTag, units_.interstitial);
  // A first interstitial that found no fill would otherwise never be asked for again.
  if (interstitialLoadFailed_) RequestInterstitial();
  // Ends the overlay and restarts the cool-downs before the caller hears "false", so an
  // overlay the caller starts in answer stays up.
  FullScreenClose();
}

// Reports through onResult whether an ad was shown; onClosed runs when that ad closes, and is not
// called if none was shown. Requests refused by the removal flag, a cool-down or too few songs
// leave the overlay and cool-downs as they are.
void AdsManager::ShowAdsAndLoading(bool isMain, ResultCallback onResult, Callback onClosed) {
  // The overlay goes up before the caller hears "true", so the caller's answer already runs under
  // it.
  auto report = [this, onResult = std::move(onResult)](bool shown) {
    if (shown) StartOverlay();
    if (onResult) onResult(shown);
  };
  if (adsRemoved || !CanShowInterstitial(isMain)) {
    report(false);
    return;
  }
  // Stored before any Show, so that the close handler finds it.
  adsFullScreenCloseCb = std::move(onClosed);

  // The fixed preference decides unless showByRate is set, in which case a draw replaces it. With
  // secondNetworkPercent at 0 the draw never picks secunda.
  bool secundaFirst = secondNetworkFirst;
  bool logSecundaWin = false;
  if (showByRate) {
    Log::Info("Show ads by rate ");
    secundaFirst = engine::Random::Range(0, 100) < secondNetworkPercent;
    logSecundaWin = secundaFirst;
    if (!secundaFirst) Log::Info("Show prima rate win");
  } else {
    Log::Info(secundaFirst ? "Show secunda first " : "Show secunda later ");
  }

  // Either way the other network is the fallback, so the choice sets the order and does not rule a
  // network out.
  if (!secundaFirst) {
    if (ShowPrimaInterstitial("prima ready, show ads now ")) {
      report(true);
      Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kPrimaTag, units_.interstitial);
    } else if (ShowSecundaDefault("prima not ready, show secunda now ")) {
      report(true);
      Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kSecundaTag, units_.gameId);
    } else {
      InterstitialUnavailable(true);
      report(false);
    }
  } else {
    if (ShowSecundaDefault("Secunda ready, show ads now ")) {
      report(true);
      Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kSecundaTag, units_.gameId);
    } else if (ShowPrimaInterstitial("Secunda not ready, show prima now ")) {
      report(true);
      Analytics::AdEvent(AdAction::Show, AdType::Interstitial, kPrimaTag, units_.interstitial);
    } else {
      InterstitialUnavailable(false);
      report(false);
    }
  }
  if (logSecundaWin) Log::Info("Show secunda rate win");
  if (!isMain) Analytics::DesignEvent("Ads:ShowAds:NotMain", 1);
}
