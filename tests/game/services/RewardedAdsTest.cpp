/*
 * Runs rewarded ad requests through the ads manager against two simulated networks and checks
 * which panel appears, which callback runs and how often the overlay starts and ends. A Fills
 * value decides what each network has loaded, Make builds the manager on it, and a request is then
 * followed by a step that brings the panel up, by Watch or SkipAd, and by more steps that deliver
 * the outcome. The tests share the fixture's world, simulator, manager and overlay counters, so
 * tests that loop over cases put each one between FreshCase and EndCase.
 */
#include <string>
#include <vector>

#include "AdsManagerFixture.h"

using namespace adstest;

namespace {

enum class Action { Watch, Skip, None };

// One row of the fallback table: what is loaded, what the player does, and the exact counts and ad
// events expected once the request is over.
struct RewardedCase {
  const char* name;
  Fills fills;
  const char* onScreen;  // network:title of the panel, "" for none
  Action action;
  int success, fail, skip;
  // A watched rewarded ad gives 1 start and 0 ends, because whoever takes the success also ends
  // the overlay. A skip, or an interstitial that counts as the reward, gives 1 and 1, and a
  // request without an ad gives 0 and 0.
  int overlayStarts, overlayEnds;
  std::vector<std::string> adEvents;
};

// From which network has which format loaded to the path taken and the callbacks called.
TEST_F(AdsManagerTest, RewardedRequestFollowsTheFallbackChain) {
  const Fills all;
  // Each set copies the one before and takes away one more ad, so the requests walk down the chain
  // in order: prima rewarded, secunda rewarded, prima interstitial, secunda video, nothing.
  Fills noPrimaRewarded = all;
  noPrimaRewarded.primaRewarded = 0;
  Fills onlyInterstitials = noPrimaRewarded;
  onlyInterstitials.secundaRewarded = 0;
  Fills onlySecundaDefault = onlyInterstitials;
  onlySecundaDefault.primaInterstitial = 0;
  // The rewarded interstitial is still loaded here, and the request is expected to fail all the
  // same: that format has its own request and is no part of this chain.
  Fills nothing = onlySecundaDefault;
  nothing.secundaDefault = 0;

  const RewardedCase cases[] = {
      {"prima rewarded watched",
       all,
       "prima:Rewarded video",
       Action::Watch,
       1,
       0,
       0,
       1,
       0,
       {"Show/RewardedVideo/prima/desktop-rewarded"}},
      {"prima rewarded skipped", all, "prima:Rewarded video", Action::Skip, 0, 0, 1, 1, 1, {}},
      {"secunda rewarded watched",
       noPrimaRewarded,
       "secunda:Rewarded video",
       Action::Watch,
       1,
       0,
       0,
       1,
       0,
       {"Show/RewardedVideo/secunda/SecundaReward"}},
      {"secunda rewarded skipped",
       noPrimaRewarded,
       "secunda:Rewarded video",
       Action::Skip,
       0,
       0,
       1,
       1,
       1,
       {}},
      {"prima interstitial counts as the reward",
       onlyInterstitials,
       "prima:Interstitial",
       Action::Watch,
       1,
       0,
       0,
       1,
       1,
       {"Show/Interstitial/prima/desktop-interstitial"}},
      {"secunda video counts as the reward",
       onlySecundaDefault,
       "secunda:Video ad",
       Action::Watch,
       1,
       0,
       0,
       1,
       1,
       {"Show/Interstitial/secunda/desktop-game"}},
      {"no fill anywhere fails at once",
       nothing,
       "",
       Action::None,
       0,
       1,
       0,
       0,
       0,
       {"FailedShow/RewardedVideo/prima/desktop-rewarded"}},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The overlay counts below are compared as absolute numbers, so every case has to start from
    // zero.
    FreshCase();
    Make(c.fills);
    Calls calls;
    manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
    if (c.action == Action::None) {
      // The failure comes back before the request returns, so the caller can say
      // "No ads! Please try again later!" at once.
      EXPECT_EQ(calls.fail, 1);
    }
    world.Step();
    EXPECT_EQ(OnScreen(), c.onScreen);
    if (c.action == Action::Watch) Watch();
    if (c.action == Action::Skip) SkipAd();
    world.RunFor(1.0);  // the success is handed over on a later frame
    EXPECT_FALSE(sim->panelVisible());
    EXPECT_EQ(calls.success, c.success);
    EXPECT_EQ(calls.fail, c.fail);
    EXPECT_EQ(calls.skip, c.skip);
    EXPECT_EQ(overlayStarts, c.overlayStarts);
    EXPECT_EQ(overlayEnds, c.overlayEnds);
    EXPECT_EQ(AdEvents(), c.adEvents);
    EXPECT_FALSE(calls.offMainThread);
    EXPECT_FALSE(overlayOffMainThread);
    // Whatever the outcome, the manager must forget the request completely. A route or callback
    // left behind could deliver a later outcome to a caller that is already done.
    EXPECT_EQ(manager->pendingReward(), AdsManager::RewardRoute::None);
    EXPECT_FALSE(manager->adsRewardSuccessCb || manager->adsRewardFailCb ||
                 manager->adsRewardSkipCb);
    EndCase();
  }
}

// Null callbacks have to be accepted for a skip and for a success. The end count goes to 1 after
// the skip and to 2 after the watched ad, which with a success callback would have stayed at 1.
TEST_F(AdsManagerTest, CallbacksMayBeAbsent) {
  Make(Fills{});
  manager->ShowRewardedAd(nullptr, nullptr, nullptr);
  world.Step();
  SkipAd();
  world.Step(3);
  EXPECT_EQ(overlayEnds, 1);
  manager->ShowRewardedAd(nullptr, nullptr, nullptr);
  Watch();
  world.Step(3);
  // Nobody owns the success, so the manager ends the overlay itself.
  EXPECT_EQ(overlayEnds, 2);
}

// Once one outcome is delivered, no other callback of that request runs.
TEST_F(AdsManagerTest, AnOutcomeIsDeliveredAtMostOnce) {
  const struct {
    const char* name;
    std::vector<int> outcomes;  // 0 Reward, 1 RewardError, 2 RewardSkip
    int success, fail, skip;
  } cases[] = {
      {"failure after a success", {0, 1}, 1, 0, 0}, {"second failure", {1, 1}, 0, 1, 0},
      {"skip after a failure", {1, 2}, 0, 1, 0},    {"success after a skip", {2, 0}, 0, 0, 1},
      {"double success", {0, 0}, 1, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshCase();
    Make(Fills{});
    Calls calls;
    manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
    // The outcomes are given straight to the manager with no frame between them, so in {0, 1} the
    // failure comes while the success may still wait for its frame. In {1, 2} the failure uses up
    // the request and the skip finds nobody to tell, leaving 0, 1, 0.
    for (int o : c.outcomes) {
      if (o == 0) manager->Reward();
      if (o == 1) manager->RewardError();
      if (o == 2) manager->RewardSkip();
    }
    world.Step(2);
    EXPECT_EQ(calls.success, c.success);
    EXPECT_EQ(calls.fail, c.fail);
    EXPECT_EQ(calls.skip, c.skip);
    EndCase();
  }
}

TEST_F(AdsManagerTest, ARetryFromTheFailCallbackKeepsItsOwnCallbacks) {
  Fills nothing{0, 0, 0, 0, 0, 0};
  Make(nothing);
  Calls second;
  // With nothing loaded the fail callback runs inside ShowRewardedAd, so the retry starts while
  // the first request is still being failed. The manager has to let go of the first callbacks
  // before it calls one, or it would wipe or mix up those of the retry.
  int firstFails = 0;
  manager->ShowRewardedAd(
      nullptr,
      [&] {
        ++firstFails;
        // Retries once only; the count also shows if the second failure wrongly came back to the
        // first caller.
        if (firstFails == 1)
          manager->ShowRewardedAd(second.Success(), second.Fail(), second.Skip());
      },
      nullptr);
  EXPECT_EQ(firstFails, 1);
  EXPECT_EQ(second.fail, 1);
}

// The old code reported a background reload failure to whatever request was pending.
TEST_F(AdsManagerTest, AReloadFailingWhileAnotherNetworkShowsDoesNotFailTheRequest) {
  engine::SimulatedAdsConfig c = ConfigFor(Fills{}, kAdSeconds);
  c.rewarded = {1.0, 0};  // the first network's rewarded ad fails after a second
  sim = engine::AdSimulator::Create(world.world(), c);
  prima = std::make_shared<engine::SimulatedVideoAdNetwork>(sim);
  secunda = std::make_shared<engine::SimulatedPlacementAdNetwork>(sim);
  manager = world->CreateObject("AdsManager", nullptr)->AddComponent<AdsManager>();
  manager->UseNetworks(prima, secunda);
  manager->UseOverlay([] {}, [] {});
  // Four frames are enough for the other ads to load but not for the one-second failure, so the
  // request finds prima's rewarded ad still loading and goes to secunda.
  world.Step(4);
  Calls calls;
  manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
  world.Step();
  ASSERT_EQ(OnScreen(), "secunda:Rewarded video");
  world.RunFor(1.0);  // the failure arrives while the ad is up
  EXPECT_EQ(calls.fail, 0);
  Watch();
  world.Step(2);
  EXPECT_EQ(calls.success, 1);
  EXPECT_EQ(calls.fail, 0);
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneShowsIsRefused) {
  Make(Fills{});
  Calls first, second;
  manager->ShowRewardedAd(first.Success(), first.Fail(), first.Skip());
  // The refusal reaches the second caller's own fail callback before the call returns, and the
  // first request keeps its callbacks, its panel and its single overlay start.
  manager->ShowRewardedAd(second.Success(), second.Fail(), second.Skip());
  EXPECT_EQ(second.fail, 1);
  world.Step();
  EXPECT_EQ(OnScreen(), "prima:Rewarded video");
  Watch();
  world.Step(2);
  EXPECT_FALSE(sim->panelVisible());  // nothing else was shown
  EXPECT_EQ(first.success, 1);
  EXPECT_EQ(first.fail + first.skip, 0);
  EXPECT_EQ(second.success + second.skip, 0);
  EXPECT_EQ(overlayStarts, 1);

  // Once the outcome is in, the next request goes ahead.
  Calls third;
  manager->ShowRewardedAd(third.Success(), third.Fail(), third.Skip());
  EXPECT_EQ(third.fail, 0);
}

TEST_F(AdsManagerTest, ClosingBeforeTheRewardCallsOnlySkipAndRewardsLater) {
  Make(Fills{});
  Calls calls;
  manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
  world.Step();
  SkipAd();
  world.Step(2);
  EXPECT_EQ(calls.skip, 1);
  EXPECT_EQ(overlayEnds, 1);
  // The rewarded ad loads again after a close, ready for the next request.
  world.Step(3);
  EXPECT_TRUE(manager->rewardedAd && manager->rewardedAd->IsLoaded());
  Calls next;
  // Prima's panel again, not secunda's, shows that the reloaded ad serves this request instead of
  // the fallback.
  manager->ShowRewardedAd(next.Success(), next.Fail(), next.Skip());
  world.Step();
  EXPECT_EQ(OnScreen(), "prima:Rewarded video");
}

TEST_F(AdsManagerTest, AFullFailureLoadsAFreshRewardedAd) {
  engine::SimulatedAdsConfig c = ConfigFor(Fills{0, 0, 0, 0, 0, 0}, kAdSeconds);
  sim = engine::AdSimulator::Create(world.world(), c);
  prima = std::make_shared<engine::SimulatedVideoAdNetwork>(sim);
  secunda = std::make_shared<engine::SimulatedPlacementAdNetwork>(sim);
  manager = world->CreateObject("AdsManager", nullptr)->AddComponent<AdsManager>();
  manager->UseNetworks(prima, secunda);
  manager->UseOverlay([] {}, [] {});
  world.Step(6);
  // Taken before the request, because the manager replaces the failed ad inside ShowRewardedAd,
  // before any frame passes.
  auto before = manager->rewardedAd;
  Calls calls;
  manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
  EXPECT_NE(manager->rewardedAd, before);
  world.Step(4);  // that reload fails too: no second failure
  EXPECT_EQ(calls.fail, 1);
}

TEST_F(AdsManagerTest, RewardsAndSkipsRestartBothCoolDowns) {
  for (Action action : {Action::Watch, Action::Skip}) {
    SCOPED_TRACE(action == Action::Watch ? "watched" : "skipped");
    FreshCase();
    Make(Fills{});
    // Moves the clock well away from the start, so a cool-down stamp left over from setup could
    // not pass for the end of the ad.
    world.RunFor(3.0);
    Calls calls;
    manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
    if (action == Action::Watch) {
      Watch();
    } else {
      world.RunFor(1.0);
      SkipAd();
    }
    // Read before the steps that deliver the outcome; the 0.05 second tolerance below covers the
    // frames in between.
    const float ended = engine::Time::realtimeSinceStartup();
    world.Step(2);
    EXPECT_EQ(calls.skip, action == Action::Skip ? 1 : 0);
    EXPECT_NEAR(manager->lastAdEndTimeMain, ended, 0.05);
    EXPECT_NEAR(manager->lastAdEndTimeMenu, ended, 0.05);
    EndCase();
  }
}

TEST_F(AdsManagerTest, OnlyOneManagerLives) {
  Make(Fills{});
  // A Ref turns false once its object is destroyed, so it can be tested after the extra manager is
  // gone, where a plain pointer would dangle.
  engine::Ref<AdsManager> second =
      world->CreateObject("AdsManager2", nullptr)->AddComponent<AdsManager>();
  world.Step(2);
  EXPECT_EQ(AdsManager::ins.get(), manager);
  EXPECT_FALSE(second);
}

}  // namespace
