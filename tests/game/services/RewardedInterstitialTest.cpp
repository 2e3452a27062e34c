/*
 * Checks the rewarded interstitial requests of the ads manager: the callbacks and overlay counts
 * for a watched, skipped or absent ad, the on-screen state, the refusal of overlapping requests
 * and a presentation that fails. Most tests use the simulated networks built by Make, then show,
 * step, and watch or skip. The last one wraps the simulated network so that loading and failing
 * are reported from other threads, and expects the manager to bring the failure back to the main
 * thread. Unlike a rewarded request, this one has no fallback: when no such ad is loaded, it
 * fails.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdsManagerFixture.h"

using namespace adstest;

namespace {

enum class Action { Watch, Skip, None };

TEST_F(AdsManagerTest, RewardedInterstitialPathsAndCallbacks) {
  Fills noRi;
  noRi.primaRewardedInterstitial = 0;
  const struct {
    const char* name;
    Fills fills;
    Action action;
    const char* onScreen;
    // As with rewarded ads, a watched ad leaves the overlay to the owner of the success (1 start,
    // 0 ends), while a skip makes the manager end it (1 and 1).
    int success, fail, skip, overlayStarts, overlayEnds;
    std::vector<std::string> adEvents;
  } cases[] = {
      {"watched", Fills{}, Action::Watch, "prima:Rewarded interstitial", 1, 0, 0, 1, 0, {}},
      // Its paid event comes with the impression; skipping still forfeits the reward.
      {"skipped", Fills{}, Action::Skip, "prima:Rewarded interstitial", 0, 0, 1, 1, 1, {}},
      {"none loaded",
       noRi,
       Action::None,
       "",
       0,
       1,
       0,
       0,
       0,
       {"FailedShow/RewardedVideo/prima/desktop-rewarded-interstitial"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshCase();
    Make(c.fills);
    EXPECT_EQ(manager->IsRewardedInterstitialAdReady(), c.action != Action::None);
    Calls calls;
    manager->ShowRewardedInterstitialAd(calls.Success(), calls.Fail(), calls.Skip());
    // Not ready from the moment of the request, before any frame runs: the loaded ad is used up,
    // or there was none. Only after the ad is over is a new one ready.
    EXPECT_FALSE(manager->IsRewardedInterstitialAdReady());
    world.Step();
    EXPECT_EQ(OnScreen(), c.onScreen);
    if (c.action == Action::Watch) Watch();
    if (c.action == Action::Skip) SkipAd();
    world.RunFor(1.0);
    EXPECT_EQ(calls.success, c.success);
    EXPECT_EQ(calls.fail, c.fail);
    EXPECT_EQ(calls.skip, c.skip);
    EXPECT_EQ(overlayStarts, c.overlayStarts);
    EXPECT_EQ(overlayEnds, c.overlayEnds);
    EXPECT_EQ(AdEvents(), c.adEvents);
    EXPECT_FALSE(calls.offMainThread);
    // A new one is asked for after a show (or after a request found none).
    EXPECT_EQ(manager->IsRewardedInterstitialAdReady(), c.fills.primaRewardedInterstitial > 0);
    EndCase();
  }
}

TEST_F(AdsManagerTest, TheRewardMayComeWhileTheAdStillShowsAndItsCloseIsTold) {
  for (Action action : {Action::Watch, Action::Skip}) {
    SCOPED_TRACE(action == Action::Watch ? "watched" : "skipped");
    FreshCase();
    Make(Fills{});
    EXPECT_FALSE(manager->IsRewardedInterstitialOnScreen());
    Calls calls;
    manager->ShowRewardedInterstitialAd(calls.Success(), calls.Fail(), calls.Skip());
    world.Step();
    EXPECT_TRUE(manager->IsRewardedInterstitialOnScreen());
    if (action == Action::Watch) {
      // Runs 0.2 seconds past the ad's length without closing it. The reward must arrive in that
      // gap while the panel is still up, which is why the close is a separate tap here.
      world.RunFor(kAdSeconds + 0.2);
      EXPECT_EQ(calls.success, 1) << "the reward is earned before the close";
      EXPECT_FALSE(OnScreen().empty());
      EXPECT_TRUE(manager->IsRewardedInterstitialOnScreen());
      TapClose();
    } else {
      SkipAd();
    }
    world.RunFor(0.2);
    EXPECT_TRUE(OnScreen().empty());
    // The on-screen state follows the close and not the reward, so it ends in the same way for a
    // watched and a skipped ad.
    EXPECT_FALSE(manager->IsRewardedInterstitialOnScreen());
    EndCase();
  }
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneShowsIsRefused) {
  Make(Fills{});
  Calls first, second;
  manager->ShowRewardedInterstitialAd(first.Success(), first.Fail(), first.Skip());
  manager->ShowRewardedInterstitialAd(second.Success(), second.Fail(), second.Skip());
  // Refused inside the call, before the first ad has had a frame to appear.
  EXPECT_EQ(second.fail, 1);
  world.Step();
  Watch();
  world.Step(2);
  EXPECT_EQ(first.success, 1);
  EXPECT_EQ(second.success + second.skip, 0);
}

// A rewarded interstitial whose presentation fails, reported from a thread of its own.
class FailingRewardedInterstitial : public engine::RewardedInterstitialAd {
 public:
  void Show(std::function<void(const engine::AdReward&)>) override {
    // The error is raised off the main thread, but the join means it has been raised by the time
    // Show returns, so the test does not depend on timing. The reward callback is never called.
    std::thread([this] { FailedToPresent.Raise(engine::AdError{1, "cannot present"}); }).join();
  }
};

// Passes every call on to the wrapped network except the loading of rewarded interstitials, so the
// manager's other formats load as usual and just this one fails.
class PrimaWithFailingRewardedInterstitial : public engine::VideoAdNetwork {
 public:
  explicit PrimaWithFailingRewardedInterstitial(std::shared_ptr<engine::VideoAdNetwork> inner)
      : inner_(std::move(inner)) {}
  void Initialize(std::function<void()> done) override { inner_->Initialize(std::move(done)); }
  void SetApplicationVolume(float v) override { inner_->SetApplicationVolume(v); }
  std::shared_ptr<engine::BannerView> CreateBanner(const std::string& id,
                                                   engine::BannerPosition p) override {
    return inner_->CreateBanner(id, p);
  }
  std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& id) override {
    return inner_->CreateInterstitial(id);
  }
  std::shared_ptr<engine::RewardedAd> CreateRewarded(const std::string& id) override {
    return inner_->CreateRewarded(id);
  }
  void LoadRewardedInterstitial(const std::string&, RewardedInterstitialLoaded done) override {
    // Each load yields a new ad that fails when shown, with a null error to report the load itself
    // as successful. The callback runs on another thread and is finished before this returns.
    std::thread([done] { done(std::make_shared<FailingRewardedInterstitial>(), nullptr); }).join();
  }

 private:
  std::shared_ptr<engine::VideoAdNetwork> inner_;
};

TEST_F(AdsManagerTest, AFailedPresentationFailsTheRequestOnTheMainThread) {
  sim = engine::AdSimulator::Create(world.world(), ConfigFor(Fills{}, kAdSeconds));
  auto failing = std::make_shared<PrimaWithFailingRewardedInterstitial>(
      std::make_shared<engine::SimulatedVideoAdNetwork>(sim));
  manager = world->CreateObject("AdsManager", nullptr)->AddComponent<AdsManager>();
  manager->UseNetworks(failing, std::make_shared<engine::SimulatedPlacementAdNetwork>(sim));
  manager->UseOverlay([this] { ++overlayStarts; }, [this] { ++overlayEnds; });
  Settle();
  ASSERT_TRUE(manager->IsRewardedInterstitialAdReady());
  Calls calls;
  vktest::LogCapture log;
  manager->ShowRewardedInterstitialAd(calls.Success(), calls.Fail(), calls.Skip());
  EXPECT_EQ(calls.fail, 0);  // handled at the next frame, not on the network's thread
  world.Step(2);
  EXPECT_EQ(calls.fail, 1);
  EXPECT_FALSE(calls.offMainThread);
  // The overlay started for the show has to be ended by the failure, or it would stay up with no
  // ad behind it.
  EXPECT_EQ(overlayStarts, 1);
  EXPECT_EQ(overlayEnds, 1);
  EXPECT_TRUE(log.Contains("Rewarded interstitial ad has failed to present."));
  // After a failed presentation no new ad is ready, unlike after a close, where the table above
  // expects one.
  EXPECT_FALSE(manager->IsRewardedInterstitialAdReady());
}

}  // namespace
