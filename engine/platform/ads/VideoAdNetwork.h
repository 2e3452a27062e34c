#pragma once
// The first video-ad network as the game uses it: formats addressed by ad unit
// ids (adaptive bottom banner, interstitial, rewarded, rewarded interstitial).
// Every event may arrive on the network's own thread; handlers that touch game
// state must hand their work to the main thread (engine::MainThread::Post).
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ads/AdEvent.h"

namespace engine {

struct AdError {
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// What an ad earned, in millionths of the currency.
struct AdValue {
  long long micros = 0;
  std::string currency;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Size on screen in pixels; 0 until the banner has loaded.
  virtual int WidthInPixels() const = 0;
  virtual int HeightInPixels() const = 0;

  AdEvent<> Loaded;
  AdEvent<const AdError&> FailedToLoad;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Does nothing (logged) unless loaded; an ad shows once.
  virtual void Show() = 0;

  AdEvent<> Loaded;
  AdEvent<const AdError&> FailedToLoad;
  AdEvent<> Opened;
  AdEvent<> Closed;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  AdEvent<> Loaded;
  AdEvent<const AdError&> FailedToLoad;
  AdEvent<> Opened;
  AdEvent<const AdReward&> UserEarnedReward;
  AdEvent<> Closed;
};

// Handed over by LoadRewardedInterstitial once it has loaded.
class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  // `onReward` runs (on the network's thread) when the player has earned the reward.
  virtual void Show(std::function<void(const AdReward&)> onReward) = 0;

  AdEvent<> Presented;
  AdEvent<const AdError&> FailedToPresent;
  AdEvent<> Dismissed;
  // Revenue of an impression; it says nothing about the reward.
  AdEvent<const AdValue&> Paid;
};

enum class BannerPosition { Bottom, Top };

class VideoAdNetwork {
 public:
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;

  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(std::function<void()> onInitComplete) = 0;
  virtual void SetApplicationVolume(float volume) = 0;
  // An adaptive banner as wide as the screen.
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId,
                                                   BannerPosition position) = 0;
  // Height in pixels an adaptive banner will have on a screen this wide, known before any
  // banner loads (so a screen can keep its place free from the start); 0 when not known.
  virtual int AdaptiveBannerHeightFor(int /*screenWidth*/) const { return 0; }
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  // `done` gets the ad, or null and the error.
  virtual void LoadRewardedInterstitial(const std::string& unitId,
                                        RewardedInterstitialLoaded done) = 0;
};

}  // namespace engine
