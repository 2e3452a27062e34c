/*
 * Drives two simulated ad networks on one AdSimulator by moving a test world's clock, and checks
 * which events they raise and in what order. A typical test calls Make with a delay, a fill rate
 * and a watching time, subscribes a Recorder and loads an ad. It then steps the world so the load
 * can finish, shows the ad and steps again before looking at the panel. Taps and the back key go
 * through Input. Tests that call Make in a loop shut the simulator down before the next pass,
 * since the fixture's world is shared by all passes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AdTestHelpers.h"
#include "TestWorld.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/SimulatedPlacementAdNetwork.h"
#include "engine/platform/ads/SimulatedVideoAdNetwork.h"
#include "engine/render/Screen.h"

using namespace engine;
using adtest::Recorder;

namespace {

// Start-up and the six formats get the same delay, and the formats the same fill rate. For the
// second network the two delays add up: with 0.5 it is initialised after 0.5 seconds and its
// placements are loaded after about 1.0.
SimulatedAdsConfig Config(double delay, double fill, double adSeconds = 3) {
  SimulatedAdsConfig c;
  c.initDelay = delay;
  c.adSeconds = adSeconds;
  for (SimulatedFormat* f : {&c.banner, &c.interstitial, &c.rewarded, &c.rewardedInterstitial,
                             &c.placementRewarded, &c.placementDefault})
    *f = {delay, fill};
  return c;
}

class SimulatedAds : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    // Input and the main-thread queue are static and outlive a fixture, so both are emptied before
    // a test starts.
    Input::Reset();
    MainThread::Drain();
  }
  // Must run before a test uses sim, prima or secunda, which are null until then. Both networks
  // share the one simulator, so their ads compete for the same panel.
  void Make(const SimulatedAdsConfig& config) {
    sim = AdSimulator::Create(world.world(), config);
    prima = std::make_shared<SimulatedVideoAdNetwork>(sim);
    secunda = std::make_shared<SimulatedPlacementAdNetwork>(sim);
  }
  // Declared before the simulator and the networks, so it is destroyed after them.
  vktest::TestWorld world;
  std::shared_ptr<AdSimulator> sim;
  std::shared_ptr<SimulatedVideoAdNetwork> prima;
  std::shared_ptr<SimulatedPlacementAdNetwork> secunda;
  Recorder rec;
};

struct FillCase {
  double delay;
  double fill;
  bool loads;
};
// Only the rates 0 and 1 appear, since their outcome does not depend on a random draw.
const FillCase kFillCases[] = {{0, 1, true}, {1.0, 1, true}, {1.0, 0, false}, {2.5, 0, false}};

TEST_F(SimulatedAds, FullScreenFormatsLoadAfterTheirDelayByFillRate) {
  for (const FillCase& c : kFillCases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " fill " + std::to_string(c.fill));
    Make(Config(c.delay, c.fill));
    rec.Clear();
    auto inter = prima->CreateInterstitial("unit-i");
    auto rewarded = prima->CreateRewarded("unit-r");
    inter->Loaded.Subscribe([&] { rec.Add("i-loaded"); });
    inter->FailedToLoad.Subscribe([&](const AdError&) { rec.Add("i-failed"); });
    rewarded->Loaded.Subscribe([&] { rec.Add("r-loaded"); });
    rewarded->FailedToLoad.Subscribe([&](const AdError&) { rec.Add("r-failed"); });
    inter->Load();
    rewarded->Load();
    inter->Load();  // a load in flight is not started twice
    if (c.delay > 0) {
      // With a delay of 1.0 the clock stops here at about 0.9, before the load is due. The 0.2
      // that follows takes it to about 1.1, past that point. A delay of 0 has no time before it to
      // check.
      world.RunFor(c.delay - 0.1);
      EXPECT_TRUE(rec.events().empty());
      EXPECT_FALSE(inter->IsLoaded());
    }
    world.RunFor(0.2);
    EXPECT_EQ(inter->IsLoaded(), c.loads);
    EXPECT_EQ(rewarded->IsLoaded(), c.loads);
    EXPECT_EQ(rec.Count(c.loads ? "i-loaded" : "i-failed"), 1);
    EXPECT_EQ(rec.Count(c.loads ? "r-loaded" : "r-failed"), 1);
    // One event for each of the two ads, although the interstitial was asked to load twice.
    EXPECT_EQ(rec.events().size(), 2u);
    // Recorder::Clear empties the names but keeps this flag, so one event on the main thread in an
    // early case fails the later cases too.
    EXPECT_FALSE(rec.anyOnMainThread());
    sim->Shutdown();
  }
}

TEST_F(SimulatedAds, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
  Make(Config(0, 1, 3));
  auto ad = prima->CreateRewarded("unit-r");
  ad->Opened.Subscribe([&] { rec.Add("opened"); });
  ad->UserEarnedReward.Subscribe([&](const AdReward&) { rec.Add("reward"); });
  ad->Closed.Subscribe([&] { rec.Add("closed"); });
  ad->Load();
  world.Step();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // an ad shows once
  world.Step();
  EXPECT_TRUE(sim->panelVisible());
  EXPECT_TRUE(sim->panelRewarded());
  EXPECT_EQ(rec.events(), (std::vector<std::string>{"opened"}));

  // The close button does nothing during the count-down.
  adtest::TapClose(world.world());
  EXPECT_TRUE(sim->panelVisible());
  world.RunFor(3.0);
  // The reward comes when the count-down ends, while the panel is still up. Closing the panel
  // afterwards adds only the closed event.
  EXPECT_EQ(rec.Count("reward"), 1);
  EXPECT_DOUBLE_EQ(sim->panelRemaining(), 0);
  adtest::TapClose(world.world());
  EXPECT_FALSE(sim->panelVisible());
  EXPECT_EQ(rec.events(), (std::vector<std::string>{"opened", "reward", "closed"}));
  EXPECT_FALSE(rec.anyOnMainThread());
}

TEST_F(SimulatedAds, SkippingARewardedAdForfeitsTheReward) {
  Make(Config(0, 1, 3));
  auto ad = prima->CreateRewarded("unit-r");
  ad->UserEarnedReward.Subscribe([&](const AdReward&) { rec.Add("reward"); });
  ad->Closed.Subscribe([&] { rec.Add("closed"); });
  ad->Load();
  world.Step();
  ad->Show();
  world.RunFor(1.0);
  adtest::TapSkip(world.world());
  EXPECT_FALSE(sim->panelVisible());
  // Runs past the moment when the three seconds would have ended, to show that no reward arrives
  // late.
  world.RunFor(3.0);
  EXPECT_EQ(rec.events(), (std::vector<std::string>{"closed"}));
}

TEST_F(SimulatedAds, InterstitialHasNoSkipAndClosesAfterTheCountDown) {
  Make(Config(0, 1, 2));
  auto ad = prima->CreateInterstitial("unit-i");
  ad->Closed.Subscribe([&] { rec.Add("closed"); });
  ad->Load();
  world.Step();
  ad->Show();
  world.Step();
  EXPECT_FALSE(sim->panelRewarded());
  // Taps the layout's skip point, to which an interstitial must not react even while it counts
  // down.
  adtest::TapSkip(world.world());
  EXPECT_TRUE(sim->panelVisible());
  // Earlier steps have already used up part of the two seconds, so this reaches the end whatever
  // the length of a step.
  world.RunFor(2.0);
  adtest::TapClose(world.world());
  EXPECT_FALSE(sim->panelVisible());
  EXPECT_EQ(rec.Count("closed"), 1);
}

// What the screen under the ad hears of the back key (it updates after the simulator).
class BackKeyListener : public Component {
 public:
  int heard = 0;
  void Update() override {
    // Each call adds 0 or 1, so a full press and release that nobody takes away counts as 2.
    heard += Input::GetKeyDown(KeyCode::Escape) + Input::GetKeyUp(KeyCode::Escape);
  }
};

// Presses and releases Escape over two steps. The key is injected before BeginFrame, the reverse
// of the order adtest::Tap uses for touches. The last BeginFrame starts a fresh frame, so the
// release is not left for the next step to read.
void PressBack(World& world) {
  for (bool down : {true, false}) {
    Input::InjectKey(KeyCode::Escape, down);
    Input::BeginFrame();
    world.Step();
  }
  Input::BeginFrame();
}

TEST_F(SimulatedAds, TheBackKeyClosesAnAdOnceItsCountDownHasRunOutAndStaysWithTheAd) {
  struct Case {
    const char* what;
    bool rewarded;
    // Seconds run after Show, against an ad of two seconds: 0.5 leaves the count-down going and
    // 2.5 is past its end.
    double watched;
    bool closes;
  } cases[] = {
      {"interstitial counting down", false, 0.5, false},
      {"interstitial finished", false, 2.5, true},
      {"rewarded counting down", true, 0.5, false},
      {"rewarded finished", true, 2.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(Config(0, 1, 2));
    rec.Clear();
    // Created after Make because it has to update behind the simulator, which must have taken the
    // key by then.
    auto* ear = world.world().CreateObject("Ear", nullptr)->AddComponent<BackKeyListener>();
    std::shared_ptr<RewardedAd> rewarded;
    std::shared_ptr<InterstitialAd> interstitial;
    if (c.rewarded) {
      rewarded = prima->CreateRewarded("r");
      rewarded->UserEarnedReward.Subscribe([&](const AdReward&) { rec.Add("reward"); });
      rewarded->Closed.Subscribe([&] { rec.Add("closed"); });
      rewarded->Load();
      world.Step();
      rewarded->Show();
    } else {
      interstitial = prima->CreateInterstitial("i");
      interstitial->Closed.Subscribe([&] { rec.Add("closed"); });
      interstitial->Load();
      world.Step();
      interstitial->Show();
    }
    world.RunFor(c.watched);
    PressBack(world.world());
    EXPECT_EQ(sim->panelVisible(), !c.closes);
    EXPECT_EQ(rec.Count("closed"), c.closes ? 1 : 0);
    // Leaving by the back key after the end must not cost the player the reward.
    if (c.rewarded && c.closes) {
      EXPECT_EQ(rec.Count("reward"), 1);
    }
    EXPECT_EQ(ear->heard, 0) << "the screen under the ad heard the back key";
    sim->Shutdown();
    // With the ad gone the key is the game's again.
    PressBack(world.world());
    EXPECT_EQ(ear->heard, 2);
    // The object stays in the world, which outlives this case, so it is made inactive before the
    // next case adds its own listener.
    ear->gameObject()->SetActive(false);
  }
}

TEST_F(SimulatedAds, ShowingAnAdThatHasNotLoadedDoesNothing) {
  Make(Config(5, 1));
  auto ad = prima->CreateInterstitial("unit-i");
  ad->Opened.Subscribe([&] { rec.Add("opened"); });
  vktest::LogCapture log;
  // Load was never called, so the ad is not loaded whatever its delay. The call leaves a line in
  // the log and raises no event.
  ad->Show();
  world.Step(3);
  EXPECT_FALSE(sim->panelVisible());
  EXPECT_TRUE(rec.events().empty());
  EXPECT_TRUE(log.Contains("shown before it loaded"));
}

TEST_F(SimulatedAds, ASecondAdWaitsForTheFirstToClose) {
  Make(Config(0, 1, 1));
  auto a = prima->CreateInterstitial("a");
  auto b = prima->CreateRewarded("b");
  a->Closed.Subscribe([&] { rec.Add("a-closed"); });
  b->Opened.Subscribe([&] { rec.Add("b-opened"); });
  a->Load();
  b->Load();
  world.Step();
  a->Show();
  // Both ads are loaded, so this one is queued behind the first and not refused.
  b->Show();
  world.Step();
  EXPECT_EQ(sim->panelTitle(), "Interstitial");
  EXPECT_EQ(rec.Count("b-opened"), 0);
  world.RunFor(1.0);
  adtest::TapClose(world.world());
  // The steps made by the tap are enough to close the first ad and open the second, in that order.
  EXPECT_EQ(sim->panelTitle(), "Rewarded video");
  EXPECT_EQ(rec.events(), (std::vector<std::string>{"a-closed", "b-opened"}));
}

TEST_F(SimulatedAds, RewardedInterstitialPaysOnImpressionAndRewardsAtTheEnd) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    Make(Config(0, 1, 2));
    rec.Clear();
    // Stays null until the load callback fills it in, so the handlers below can be subscribed only
    // after the step. This format hands over its ad object at the end of the load, while the
    // others create theirs first.
    std::shared_ptr<RewardedInterstitialAd> ad;
    prima->LoadRewardedInterstitial(
        "unit-ri", [&](std::shared_ptr<RewardedInterstitialAd> a, const AdError* e) {
          rec.Add(e ? "load-failed" : "loaded");
          ad = a;
        });
    world.Step();
    ASSERT_TRUE(ad);
    ad->Presented.Subscribe([&] { rec.Add("presented"); });
    ad->Paid.Subscribe([&](const AdValue&) { rec.Add("paid"); });
    ad->Dismissed.Subscribe([&] { rec.Add("dismissed"); });
    ad->FailedToPresent.Subscribe([&](const AdError&) { rec.Add("present-failed"); });
    ad->Show([&](const AdReward&) { rec.Add("reward"); });
    world.Step();
    if (skip) {
      adtest::TapSkip(world.world());
      // Payment goes with the presentation and not with the watching, so a skipped ad is still
      // paid for but gives no reward.
      EXPECT_EQ(rec.events(),
                (std::vector<std::string>{"loaded", "presented", "paid", "dismissed"}));
    } else {
      world.RunFor(2.0);
      adtest::TapClose(world.world());
      EXPECT_EQ(rec.events(),
                (std::vector<std::string>{"loaded", "presented", "paid", "reward", "dismissed"}));
    }
    // The refusal is raised as FailedToPresent by the next step. No reward callback is given, as
    // nothing will play. The count below is 1 in both passes because the recorder is cleared at
    // the start of each.
    ad->Show(nullptr);  // a shown ad cannot be shown again
    world.Step();
    EXPECT_EQ(rec.Count("present-failed"), 1);
    EXPECT_FALSE(sim->panelVisible());
    EXPECT_FALSE(rec.anyOnMainThread());
    sim->Shutdown();
  }
}

TEST_F(SimulatedAds, RewardedInterstitialWithoutFillReportsAnError) {
  Make(Config(0.5, 0));
  bool called = false;
  prima->LoadRewardedInterstitial("unit-ri",
                                  [&](std::shared_ptr<RewardedInterstitialAd> a, const AdError* e) {
                                    called = true;
                                    EXPECT_FALSE(a);
                                    // A fatal assertion returns from this lambda only, which keeps
                                    // the next line from reading through a null pointer. The test
                                    // body itself goes on.
                                    ASSERT_NE(e, nullptr);
                                    EXPECT_FALSE(e->message.empty());
                                  });
  // Stops short of the 0.5 second delay; the 0.2 below brings the total to 0.6, just past it.
  world.RunFor(0.4);
  EXPECT_FALSE(called);
  world.RunFor(0.2);
  EXPECT_TRUE(called);
}

TEST_F(SimulatedAds, BannerHasARealSizeOnceLoadedAndHides) {
  Make(Config(1.0, 1));
  auto banner = prima->CreateBanner("unit-b", BannerPosition::Bottom);
  banner->Loaded.Subscribe([&] { rec.Add("loaded"); });
  banner->Load();
  EXPECT_EQ(banner->WidthInPixels(), 0);
  EXPECT_EQ(banner->HeightInPixels(), 0);
  world.RunFor(1.1);
  EXPECT_EQ(rec.Count("loaded"), 1);
  // The banner takes the full width that SetUp gave the screen. Until the load ends both sizes are
  // 0, so a layout that reads them early reserves no room.
  EXPECT_EQ(banner->WidthInPixels(), 540);
  EXPECT_EQ(banner->HeightInPixels(), SimulatedVideoAdNetwork::AdaptiveBannerHeight(540));
  EXPECT_GT(banner->HeightInPixels(), 0);
  EXPECT_EQ(sim->bannerHeight(), banner->HeightInPixels());
  banner->Hide();
  EXPECT_EQ(sim->bannerHeight(), 0);
  // Showing brings back the same height without another load.
  banner->Show();
  EXPECT_EQ(sim->bannerHeight(), banner->HeightInPixels());
  banner.reset();  // a banner that is gone leaves the screen
  EXPECT_EQ(sim->bannerHeight(), 0);
}

TEST_F(SimulatedAds, BannerWithoutFillFailsAndStaysOffScreen) {
  Make(Config(0, 0));
  auto banner = prima->CreateBanner("unit-b", BannerPosition::Bottom);
  std::string error;
  banner->FailedToLoad.Subscribe([&](const AdError& e) { error = e.message; });
  banner->Load();
  world.Step();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(banner->HeightInPixels(), 0);
  EXPECT_EQ(sim->bannerHeight(), 0);
}

TEST(AdaptiveBanner, HeightFollowsTheWidthWithinBounds) {
  // These rows fit a height of width / 6.4, held between 50 and 90. 320 gives exactly 50 and 576
  // exactly 90, while 540 gives 84.375, cut to 84. A width of 0 is raised to 50, and 1080, which
  // would give 168.75, is held at 90.
  const struct {
    int width, height;
  } cases[] = {{0, 50}, {320, 50}, {540, 84}, {576, 90}, {1080, 90}};
  for (auto c : cases)
    EXPECT_EQ(SimulatedVideoAdNetwork::AdaptiveBannerHeight(c.width), c.height) << c.width;
}

TEST_F(SimulatedAds, FirstNetworkInitialisesAfterItsDelayOffTheMainThread) {
  Make(Config(0.5, 1));
  prima->Initialize([&] { rec.Add("init"); });
  world.RunFor(0.4);
  EXPECT_FALSE(prima->initialized());
  world.RunFor(0.2);
  EXPECT_TRUE(prima->initialized());
  EXPECT_EQ(rec.Count("init"), 1);
  EXPECT_FALSE(rec.anyOnMainThread());
  prima->SetApplicationVolume(0.5f);
  EXPECT_FLOAT_EQ(prima->applicationVolume(), 0.5f);
}

// Turns each callback into one line of text, such as finish:video:Skipped, so that tests can count
// outcomes by name. It keeps a reference to the Recorder, which must outlive it.
class ListenerRecorder : public PlacementAdListener {
 public:
  explicit ListenerRecorder(Recorder& r) : rec(r) {}
  void OnReady(const std::string& p) override { rec.Add("ready:" + p); }
  // Drops the placement name, so errors of different placements are counted together.
  void OnError(const std::string&) override { rec.Add("error"); }
  void OnStart(const std::string& p) override { rec.Add("start:" + p); }
  void OnFinish(const std::string& p, ShowResult r) override {
    rec.Add("finish:" + p + ":" + ShowResultName(r));
  }
  Recorder& rec;
};

TEST_F(SimulatedAds, SecondNetworkReadiesItsPlacementsAfterStartUp) {
  for (double fill : {0.0, 1.0}) {
    SCOPED_TRACE(fill);
    Make(Config(0.5, fill));
    rec.Clear();
    auto listener = std::make_shared<ListenerRecorder>(rec);
    secunda->AddListener(listener);
    secunda->Initialize("game-1", true);
    EXPECT_TRUE(secunda->testMode());
    EXPECT_FALSE(secunda->IsInitialized());
    // Covers the 0.5 seconds of start-up but not the placement loads that begin after it. The next
    // 0.5 brings the clock to about 1.1, past the 1.0 at which they end.
    world.RunFor(0.6);
    EXPECT_TRUE(secunda->IsInitialized());
    EXPECT_FALSE(secunda->IsReady("rewardedVideo"));
    world.RunFor(0.5);
    EXPECT_EQ(secunda->IsReady("rewardedVideo"), fill > 0);
    EXPECT_EQ(secunda->IsReady(), fill > 0);
    EXPECT_FALSE(secunda->IsReady("elsewhere"));
    // Without fill, each of the two placements has reported one error by now.
    EXPECT_EQ(rec.Count("error"), fill > 0 ? 0 : 2);
    EXPECT_FALSE(rec.anyOnMainThread());
    sim->Shutdown();
  }
}

TEST_F(SimulatedAds, SecondNetworkFinishesWithSkippedFinishedOrFailed) {
  const struct {
    const char* placement;
    int action;  // 0 watch and close, 1 skip, 2 not ready
    const char* finish;
  } cases[] = {
      {"rewardedVideo", 0, "finish:rewardedVideo:Finished"},
      {"rewardedVideo", 1, "finish:rewardedVideo:Skipped"},
      {"video", 0, "finish:video:Finished"},
      {"nowhere", 2, "finish:nowhere:Failed"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.finish);
    Make(Config(0, 1, 1));
    rec.Clear();
    auto listener = std::make_shared<ListenerRecorder>(rec);
    secunda->AddListener(listener);
    secunda->Initialize("game-1", false);
    // Start-up and the placement loads follow one another even with no delay, hence more than one
    // step.
    world.Step(2);
    secunda->Show(c.placement);
    world.Step();
    if (c.action == 0) {
      EXPECT_EQ(rec.Count(std::string("start:") + c.placement), 1);
      // Showing uses up the loaded ad, so the placement is not ready again until a new load ends.
      EXPECT_FALSE(secunda->IsReady(c.placement));
      world.RunFor(1.0);
      adtest::TapClose(world.world());
    } else if (c.action == 1) {
      adtest::TapSkip(world.world());
    }
    // An unknown placement also ends in OnFinish, with Failed, and opens no panel. A caller
    // waiting for the finish is therefore answered in each of these cases.
    EXPECT_EQ(rec.Count(c.finish), 1);
    EXPECT_FALSE(sim->panelVisible());
    if (c.action != 2) {
      world.Step();
      EXPECT_TRUE(secunda->IsReady(c.placement));  // loads again after a show
    }
    EXPECT_FALSE(rec.anyOnMainThread());
    sim->Shutdown();
  }
}

TEST_F(SimulatedAds, RemovedOrExpiredListenersAreSkipped) {
  Make(Config(0, 1, 1));
  auto kept = std::make_shared<ListenerRecorder>(rec);
  auto removed = std::make_shared<ListenerRecorder>(rec);
  secunda->AddListener(kept);
  secunda->AddListener(removed);
  {
    // Expires at the end of this block, before any event is raised. If the network kept it alive,
    // the ready count below would be 2 and not 1.
    auto gone = std::make_shared<ListenerRecorder>(rec);
    secunda->AddListener(gone);
  }
  secunda->RemoveListener(removed);
  secunda->Initialize("g", false);
  world.Step(2);
  EXPECT_EQ(rec.Count("ready:rewardedVideo"), 1);
}

TEST_F(SimulatedAds, AWorldThatEndsWithAnAdOnScreenShutsTheSimulatorDown) {
  // A world of its own, since the fixture's world cannot be ended in the middle of a test.
  auto local = std::make_unique<vktest::TestWorld>();
  auto s = AdSimulator::Create(local->world(), Config(0, 1, 5));
  auto net = std::make_shared<SimulatedVideoAdNetwork>(s);
  auto ad = net->CreateRewarded("r");
  ad->Load();
  local->Step();
  ad->Show();
  local->Step();
  EXPECT_TRUE(s->panelVisible());
  local.reset();
  // The local pointer still holds the simulator, so its state can be read after its world is gone.
  EXPECT_FALSE(s->panelVisible());
  // Work scheduled after the shutdown is dropped even when it is due at once, and Tick must cope
  // with having no world.
  s->Schedule(0, [] { FAIL() << "nothing runs after shutdown"; });
  s->Tick();
}

TEST(SimulatedAdsConfig, ReadsFormatsAndClampsBadValues) {
  vktest::LogCapture log;
  Json doc = Json::Parse(R"({"initDelay": 0.25, "adSeconds": 4, "seed": 7,
    "prima": {"interstitial": {"loadDelay": 2, "fillRate": 0.5}, "rewarded": {"fillRate": 3},
              "banner": {"loadDelay": -1}},
    "secunda": {"rewardedVideo": {"fillRate": 0}, "retrySeconds": 10}})");
  SimulatedAdsConfig c = SimulatedAdsConfig::FromJson(doc.View());
  EXPECT_DOUBLE_EQ(c.initDelay, 0.25);
  EXPECT_DOUBLE_EQ(c.adSeconds, 4);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_DOUBLE_EQ(c.interstitial.loadDelay, 2);
  EXPECT_DOUBLE_EQ(c.interstitial.fillRate, 0.5);
  EXPECT_DOUBLE_EQ(c.rewarded.fillRate, 1);  // clamped
  EXPECT_DOUBLE_EQ(c.banner.loadDelay, 0);   // clamped
  EXPECT_DOUBLE_EQ(c.placementRewarded.fillRate, 0);
  EXPECT_DOUBLE_EQ(c.placementDefault.fillRate, 1);  // default
  EXPECT_DOUBLE_EQ(c.rewardedInterstitial.loadDelay, 1);
  EXPECT_DOUBLE_EQ(c.placementRetrySeconds, 10);
  // One line for each value that was clamped: the fill rate of 3, cut to 1, and the load delay of
  // -1, raised to 0. Values that are missing take their defaults without a complaint.
  EXPECT_EQ(log.Count("out of range"), 2);

  // A Json without content gives the defaults too.
  SimulatedAdsConfig d = SimulatedAdsConfig::FromJson(Json().View());
  EXPECT_DOUBLE_EQ(d.rewarded.loadDelay, 1);
  EXPECT_DOUBLE_EQ(d.rewarded.fillRate, 1);
}

TEST_F(SimulatedAds, PartialFillRateRepeatsWithTheSameSeed) {
  // Draws directly from a simulator of its own, without any ads, and returns the outcomes as a
  // string of 32 digits that can be compared whole.
  auto draws = [&](std::uint32_t seed) {
    SimulatedAdsConfig c = Config(0, 0.5);
    c.seed = seed;
    auto s = AdSimulator::Create(world.world(), c);
    std::string out;
    for (int i = 0; i < 32; ++i) out += s->DrawFill(c.interstitial) ? '1' : '0';
    s->Shutdown();
    return out;
  };
  const std::string a = draws(3);
  EXPECT_EQ(a, draws(3));
  // At a rate of one half, 32 equal draws have a chance of 2 in 2^32. The fixed seed makes the
  // result repeatable.
  EXPECT_NE(a.find('1'), std::string::npos);
  EXPECT_NE(a.find('0'), std::string::npos);
}

}  // namespace
