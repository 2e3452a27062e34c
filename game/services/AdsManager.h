#pragma once
// The one service through which the game shows advertisements: the bottom
// banner, interstitials between screens, rewarded videos and rewarded
// interstitials, over two ad networks. Callers pass plain callbacks; every
// network event is handled on the main thread, and each request's outcome is
// delivered at most once.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/platform/ads/AdSimulator.h"
#include "engine/platform/ads/PlacementAdNetwork.h"
#include "engine/platform/ads/VideoAdNetwork.h"

class AdsManager : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using ResultCallback = std::function<void(bool)>;

  static constexpr const char* kPrimaTag = "prima";
  static constexpr const char* kSecundaTag = "secunda";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  static constexpr const char* kSecundaRewardTag = "SecundaReward";
  // Written by the play session each time a round starts.
  static constexpr const char* kSongsPlayedKey = "number_time_play_song";

  // Ad unit ids and the game id, deployment settings:
  //   "ads": {"prima": {"bannerUnitId", "interstitialUnitId", "rewardedUnitId",
  //                     "rewardedInterstitialUnitId"}, "secunda": {"gameId"}}
  struct AdUnits {
    std::string banner = "desktop-banner";
    std::string interstitial = "desktop-interstitial";
    std::string rewarded = "desktop-rewarded";
    std::string rewardedInterstitial = "desktop-rewarded-interstitial";
    std::string gameId = "desktop-game";
    static AdUnits FromConfig(engine::JsonView ads);
  };

  static inline engine::Ref<AdsManager> ins;

  std::shared_ptr<engine::BannerView> bannerView;
  bool isShowBanner = false;
  std::shared_ptr<engine::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::RewardedAd> rewardedAd;
  std::shared_ptr<engine::RewardedInterstitialAd> rewardedInterstitialAd;
  bool secondNetworkFirst = false;
  bool showByRate = false;
  int secondNetworkPercent = 50;
  bool rewardEarned = false;
  bool adsRemoved = false;
  float lastAdEndTimeMain = -1000000;
  float lastAdEndTimeMenu = 0;
  Callback adsRewardSuccessCb;
  Callback adsRewardFailCb;
  Callback adsRewardSkipCb;
  Callback adsFullScreenCloseCb;

  // --- set-up (before the first frame; the defaults are the desktop simulations,
  // the loading overlay and the stored remove-ads state) ---
  void UseNetworks(std::shared_ptr<engine::VideoAdNetwork> prima,
                   std::shared_ptr<engine::PlacementAdNetwork> secunda);
  void UseOverlay(Callback startLoading, Callback endLoading);
  void UseAdUnits(AdUnits units) {
    units_ = std::move(units);
    unitsGiven_ = true;
  }
  const AdUnits& adUnits() const { return units_; }
  // The desktop simulator when the manager made its own networks.
  const std::shared_ptr<engine::AdSimulator>& simulator() const { return simulator_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // --- requests ---
  void ShowRewardedAd(Callback success, Callback fail, Callback skip);
  void ShowRewardedInterstitialAd(Callback success, Callback fail, Callback skip);
  bool IsRewardedInterstitialAdReady() const { return rewardedInterstitialAd != nullptr; }
  // From its show until it is dismissed or fails to present.
  bool IsRewardedInterstitialOnScreen() const { return rewardedInterstitialOnScreen_; }
  void ShowAdsAndLoading(bool isMain, ResultCallback onResult, Callback onClosed);
  bool CanShowInterstitial(bool isMain) const;
  void showBannerView();
  void hideBannerView();
  void RemoveAdsSuccess();
  bool isPrimaReady() const;

  // --- outcome of the pending reward request ---
  void Reward();
  void RewardError();
  void RewardSkip();

  // --- networks ---
  void Init(bool unused = true);
  void requestPrima();
  void RequestRewardedInterstitial();
  void RequestBanner();
  void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoFailedToLoad(const engine::AdError& error);
  void HandleSecundaFinish(const std::string& placementId, engine::ShowResult result);

  // Which ad serves the pending reward request.
  enum class RewardRoute { None, PrimaRewarded, SecundaRewarded, RewardedInterstitial };
  RewardRoute pendingReward() const { return pendingReward_; }

 private:
  class SecundaListener;

  void EnsureNetworks(const engine::Json& config);
  void OnPrimaInitialised();
  void RequestInterstitial();
  void RequestRewarded();
  void OnRewardedInterstitialLoaded(std::shared_ptr<engine::RewardedInterstitialAd> ad);
  void OnBannerLoaded();
  void ShowLoadedBanner();
  // Keeps the banner's strip free before the banner is there, so nothing moves when it comes.
  void ReserveBannerArea();
  void FullScreenClose();
  bool ShowPrimaInterstitial(const char* readyLog);
  bool ShowSecundaDefault(const char* readyLog);
  void InterstitialUnavailable(bool logIt);
  void ClearRewardRequest();
  bool RefuseWhileRewardShows(const Callback& fail);
  void MarkAdEnded();
  void StartOverlay();
  void EndOverlay();
  bool SecundaReady(const std::string& placement) const;
  // Runs `work` on the main thread at the next frame, if the manager still lives.
  static void OnMain(engine::Ref<AdsManager> self, std::function<void(AdsManager&)> work);

  std::shared_ptr<engine::VideoAdNetwork> prima_;
  std::shared_ptr<engine::PlacementAdNetwork> secunda_;
  std::shared_ptr<engine::AdSimulator> simulator_;
  std::shared_ptr<SecundaListener> listener_;
  Callback overlayStart_, overlayEnd_;
  AdUnits units_;
  bool unitsGiven_ = false;
  bool interstitialLoadFailed_ = false;
  RewardRoute pendingReward_ = RewardRoute::None;
  bool rewardedInterstitialOnScreen_ = false;
  bool bannerHiddenByCaller_ = false;
  bool bannerNoFill_ = false;
};
