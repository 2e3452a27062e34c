/*
 * Implements four ad formats as small state holders on top of the simulator. A load waits in the
 * simulator's queue, draws its fill and raises either a loaded or a failed event; a show hands the
 * panel an AdShow whose callbacks raise the ad's own events. Pending loads hold ads weakly, while
 * shows hold them strongly until the panel lets go. State is updated before an event is raised and
 * no ad mutex is held during it, so handlers may call straight back into the ad.
 */
#include "engine/platform/ads/SimulatedVideoAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Lives for the whole program, so LoadRewardedInterstitial can pass out its address.
const AdError kNoFill{3, "No fill."};
const AdReward kReward{"reward", 1};

enum class LoadState { Idle, Loading, Loaded, Shown };

// Load and show bookkeeping shared by the full-screen formats.
class LoadCycle {
 public:
  // Succeeds from Idle or Shown, so an ad can be loaded again after a show. It refuses while a
  // load is pending or an unused ad is held, which keeps it to one load at a time.
  bool Begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == LoadState::Loading || state_ == LoadState::Loaded) return false;
    state_ = LoadState::Loading;
    return true;
  }
  void Finish(bool filled) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A miss returns to Idle and nothing retries by itself; the owner has to call Load again.
    state_ = filled ? LoadState::Loaded : LoadState::Idle;
  }
  // Tests and consumes the loaded ad under one lock, so of two competing Show calls only one gets
  // true.
  bool TakeForShow() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != LoadState::Loaded) return false;
    state_ = LoadState::Shown;
    return true;
  }
  bool loaded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == LoadState::Loaded;
  }

 private:
  mutable std::mutex mutex_;
  LoadState state_ = LoadState::Idle;
};

// Remembers whether it should be visible and tells the simulator only once it has loaded. The
// banner's mutex is taken before the simulator's, inside SetBanner; code holding the simulator's
// mutex must not call into a banner, or the two could deadlock.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::shared_ptr<AdSimulator> sim, BannerPosition position, int width)
      : sim_(std::move(sim)),
        id_(sim_->NextBannerId()),
        top_(position == BannerPosition::Top),
        width_(width),
        height_(SimulatedVideoAdNetwork::AdaptiveBannerHeight(width)) {}
  // The simulator keeps its own copy of the strip and would go on drawing it after the banner is
  // gone.
  ~SimBanner() override { sim_->SetBanner(id_, false, 0, top_); }

  void Load() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A loaded banner ignores further loads; after a miss both flags are false, so Load works
      // again.
      if (loading_ || loaded_) return;
      loading_ = true;
    }
    std::weak_ptr<SimBanner> weak = shared_from_this();
    sim_->Schedule(sim_->config().banner.loadDelay, [weak] {
      if (auto self = weak.lock()) self->FinishLoad();
    });
  }
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  int WidthInPixels() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_ ? width_ : 0;
  }
  int HeightInPixels() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return loaded_ ? height_ : 0;
  }

 private:
  void FinishLoad() {
    const bool filled = sim_->DrawFill(sim_->config().banner);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      loading_ = false;
      loaded_ = filled;
      // Sent under the lock so that a Hide on another thread cannot slip between reading visible_
      // and passing it on.
      if (filled) sim_->SetBanner(id_, visible_, height_, top_);
    }
    if (filled)
      Loaded.Raise();
    else
      FailedToLoad.Raise(kNoFill);
  }
  // Before the load finishes this only records the wish, which FinishLoad then applies.
  void SetVisible(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    visible_ = on;
    if (loaded_) sim_->SetBanner(id_, on, height_, top_);
  }

  std::shared_ptr<AdSimulator> sim_;
  const int id_;
  const bool top_;
  const int width_, height_;
  mutable std::mutex mutex_;
  bool loading_ = false, loaded_ = false;
  bool visible_ = true;  // a new banner shows once it loads, unless hidden
};

// The full-screen formats load alike: after the format's delay the ad fills
// or not, by the configured rate. `ad` is kept only weakly while it waits.
template <typename Ad>
void ScheduleFullScreenLoad(Ad& ad, SimulatedFormat SimulatedAdsConfig::*format) {
  // A repeated Load stops here, so no second task is queued and no second event raised.
  if (!ad.cycle_.Begin()) return;
  std::weak_ptr<Ad> weak = ad.shared_from_this();
  ad.sim_->Schedule((ad.sim_->config().*format).loadDelay, [weak, format] {
    auto self = weak.lock();
    if (!self) return;
    const bool filled = self->sim_->DrawFill(self->sim_->config().*format);
    // Must come before Loaded is raised, or a handler that calls Show at once would be refused.
    self->cycle_.Finish(filled);
    if (filled)
      self->Loaded.Raise();
    else
      self->FailedToLoad.Raise(kNoFill);
  });
}

class SimInterstitial : public InterstitialAd,
                        public std::enable_shared_from_this<SimInterstitial> {
 public:
  explicit SimInterstitial(std::shared_ptr<AdSimulator> sim) : sim_(std::move(sim)) {}

  void Load() override { ScheduleFullScreenLoad(*this, &SimulatedAdsConfig::interstitial); }
  bool IsLoaded() const override { return cycle_.loaded(); }
  void Show() override {
    // A refused show only logs: neither Opened nor Closed is raised.
    if (!cycle_.TakeForShow()) {
      Log::Warning("Ad simulation: interstitial shown before it loaded; ignored");
      return;
    }
    // The panel keeps the ad alive until it closes.
    auto self = shared_from_this();
    AdShow show;
    show.title = "Interstitial";
    show.network = SimulatedVideoAdNetwork::kName;
    show.opened = [self] { self->Opened.Raise(); };
    show.closed = [self](bool) { self->Closed.Raise(); };
    sim_->Present(std::move(show));
  }

 private:
  // The shared loader needs the private cycle_ and sim_.
  template <typename Ad>
  friend void ScheduleFullScreenLoad(Ad&, SimulatedFormat SimulatedAdsConfig::*);
  std::shared_ptr<AdSimulator> sim_;
  LoadCycle cycle_;
};

class SimRewarded : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  explicit SimRewarded(std::shared_ptr<AdSimulator> sim) : sim_(std::move(sim)) {}

  void Load() override { ScheduleFullScreenLoad(*this, &SimulatedAdsConfig::rewarded); }
  bool IsLoaded() const override { return cycle_.loaded(); }
  void Show() override {
    if (!cycle_.TakeForShow()) {
      Log::Warning("Ad simulation: rewarded ad shown before it loaded; ignored");
      return;
    }
    auto self = shared_from_this();
    AdShow show;
    show.title = "Rewarded video";
    show.network = SimulatedVideoAdNetwork::kName;
    show.rewarded = true;
    show.opened = [self] { self->Opened.Raise(); };
    // The reward has its own event because Closed is raised for a skipped ad too and does not say
    // which happened.
    show.earned = [self] { self->UserEarnedReward.Raise(kReward); };
    show.closed = [self](bool) { self->Closed.Raise(); };
    sim_->Present(std::move(show));
  }

 private:
  template <typename Ad>
  friend void ScheduleFullScreenLoad(Ad&, SimulatedFormat SimulatedAdsConfig::*);
  std::shared_ptr<AdSimulator> sim_;
  LoadCycle cycle_;
};

// Has no load cycle, because LoadRewardedInterstitial creates one only after a fill. Each object
// can be shown once.
class SimRewardedInterstitial : public RewardedInterstitialAd,
                                public std::enable_shared_from_this<SimRewardedInterstitial> {
 public:
  explicit SimRewardedInterstitial(std::shared_ptr<AdSimulator> sim) : sim_(std::move(sim)) {}

  void Show(std::function<void(const AdReward&)> onReward) override {
    auto self = shared_from_this();
    // The exchange lets only the first call through. Later ones get FailedToPresent from the
    // simulator's queue, not from inside Show.
    if (shown_.exchange(true)) {
      sim_->Schedule(0, [self] {
        self->FailedToPresent.Raise(AdError{1, "The ad has already been shown."});
      });
      return;
    }
    AdShow show;
    show.title = "Rewarded interstitial";
    show.network = SimulatedVideoAdNetwork::kName;
    show.rewarded = true;
    // Revenue comes with the impression, whether or not the player earns the reward.
    show.opened = [self] {
      self->Presented.Raise();
      self->Paid.Raise(AdValue{1000, "USD"});
    };
    show.earned = [onReward] {
      // An empty callback is allowed; calling it would throw std::bad_function_call.
      if (onReward) onReward(kReward);
    };
    show.closed = [self](bool) { self->Dismissed.Raise(); };
    sim_->Present(std::move(show));
  }

 private:
  std::shared_ptr<AdSimulator> sim_;
  std::atomic<bool> shown_{false};
};

}  // namespace

SimulatedVideoAdNetwork::SimulatedVideoAdNetwork(std::shared_ptr<AdSimulator> simulator)
    : sim_(std::move(simulator)) {}

int SimulatedVideoAdNetwork::AdaptiveBannerHeight(int width) {
  // Scales 50 pixels per 320 of width and keeps the result within 50 to 90: 320 gives 50, 540
  // gives 84, and 1080 would give 169 but is held at 90.
  return std::clamp(static_cast<int>(std::lround(width * 50.0 / 320.0)), 50, 90);
}

void SimulatedVideoAdNetwork::Initialize(std::function<void()> onInitComplete) {
  // The task captures the shared flag instead of this, so it can still run after the network is
  // destroyed. The flag is set before the callback, which can then rely on it.
  auto flag = initFlag_;
  sim_->Schedule(sim_->config().initDelay, [flag, onInitComplete] {
    *flag = true;
    if (onInitComplete) onInitComplete();
  });
}

void SimulatedVideoAdNetwork::SetApplicationVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

std::shared_ptr<BannerView> SimulatedVideoAdNetwork::CreateBanner(const std::string& unitId,
                                                                  BannerPosition position) {
  // The width is fixed at creation, so a later window resize changes neither the reported width
  // nor the height derived from it.
  const int width = static_cast<int>(AdSimulator::ScreenSize().x);
  Log::Info("Ad simulation: banner " + unitId + " " + std::to_string(width) + " pixels wide");
  return std::make_shared<SimBanner>(sim_, position, width);
}

std::shared_ptr<InterstitialAd> SimulatedVideoAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_shared<SimInterstitial>(sim_);
}

std::shared_ptr<RewardedAd> SimulatedVideoAdNetwork::CreateRewarded(const std::string&) {
  return std::make_shared<SimRewarded>(sim_);
}

// Calls done with exactly one of the two: a new ad and a null error, or a null ad and the no-fill
// error. With an empty done it returns before the draw, leaving the random sequence untouched.
void SimulatedVideoAdNetwork::LoadRewardedInterstitial(const std::string&,
                                                       RewardedInterstitialLoaded done) {
  auto sim = sim_;
  sim_->Schedule(sim_->config().rewardedInterstitial.loadDelay, [sim, done] {
    if (!done) return;
    if (sim->DrawFill(sim->config().rewardedInterstitial)) {
      done(std::make_shared<SimRewardedInterstitial>(sim), nullptr);
    } else {
      done(nullptr, &kNoFill);
    }
  });
}

}  // namespace engine
