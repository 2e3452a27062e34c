/*
 * Checks when AdsManager shows an interstitial, which network supplies it and what the caller is
 * told. ShowAdsAndLoading takes a main or menu flag, a result callback and a closed callback; the
 * tests follow a request through the gate, the choice of network, the overlay and the close.
 * Cool-downs run on the test world's clock, so time is moved on before a menu request that has to
 * pass. The last tests set the remove-ads state, stored or during the run, and check that rewarded
 * ads still work.
 */
#include <string>
#include <vector>

#include "AdsManagerFixture.h"
#include "engine/core/Paths.h"
#include "engine/time/Time.h"

using namespace adstest;

namespace {

struct Result {
  int calls = 0;
  bool value = false;
  int closed = 0;
};

TEST_F(AdsManagerTest, InterstitialRequestTakesTheRightNetwork) {
  Fills both;
  Fills onlySecunda;
  onlySecunda.primaInterstitial = 0;
  Fills onlyPrima;
  onlyPrima.secundaDefault = 0;
  // Copied from onlySecunda, so prima is already empty here and the next line empties secunda too.
  Fills neither = onlySecunda;
  neither.secundaDefault = 0;
  // secondFirst decides the order only while byRate is false. With byRate true the percent
  // decides, even against secondFirst: 100 gives secunda and 0 gives prima. The rows where neither
  // network has an ad expect one overlay end and no start.
  const struct {
    const char* name;
    Fills fills;
    bool secondFirst, byRate;
    int percent;
    const char* onScreen;
    bool result;
    int closed, overlayStarts, overlayEnds;
    std::vector<std::string> adEvents;
  } cases[] = {
      {"prima first",
       both,
       false,
       false,
       50,
       "prima:Interstitial",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/prima/desktop-interstitial"}},
      {"prima empty, secunda",
       onlySecunda,
       false,
       false,
       50,
       "secunda:Video ad",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/secunda/desktop-game"}},
      {"neither",
       neither,
       false,
       false,
       50,
       "",
       false,
       0,
       0,
       1,
       {"FailedShow/Interstitial/prima/desktop-interstitial"}},
      {"secunda first",
       both,
       true,
       false,
       50,
       "secunda:Video ad",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/secunda/desktop-game"}},
      {"secunda first but empty",
       onlyPrima,
       true,
       false,
       50,
       "prima:Interstitial",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/prima/desktop-interstitial"}},
      {"neither, secunda first",
       neither,
       true,
       false,
       50,
       "",
       false,
       0,
       0,
       1,
       {"FailedShow/Interstitial/prima/desktop-interstitial"}},
      {"rate always secunda",
       both,
       false,
       true,
       100,
       "secunda:Video ad",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/secunda/desktop-game"}},
      {"rate never secunda",
       both,
       true,
       true,
       0,
       "prima:Interstitial",
       true,
       1,
       1,
       1,
       {"Show/Interstitial/prima/desktop-interstitial"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshCase();
    Make(c.fills);
    manager->secondNetworkFirst = c.secondFirst;
    manager->showByRate = c.byRate;
    manager->secondNetworkPercent = c.percent;
    Result r;
    int overlayAtResult = -1;
    manager->ShowAdsAndLoading(
        true,
        [&](bool shown) {
          ++r.calls;
          r.value = shown;
          overlayAtResult = overlayStarts;
        },
        [&] { ++r.closed; });
    // Read before any frame is stepped: the result has to arrive within the call itself.
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.value, c.result);
    // A shown ad has the overlay up before the caller hears of it.
    EXPECT_EQ(overlayAtResult, c.result ? 1 : 0);
    world.Step();
    EXPECT_EQ(OnScreen(), c.onScreen);
    if (c.result) {
      // The closed callback waits until the ad has been watched and closed, and is not called at
      // all when no ad was shown.
      EXPECT_EQ(r.closed, 0);
      Watch();
    }
    world.Step(2);
    EXPECT_EQ(r.closed, c.closed);
    EXPECT_EQ(overlayStarts, c.overlayStarts);
    EXPECT_EQ(overlayEnds, c.overlayEnds);
    EXPECT_EQ(AdEvents(), c.adEvents);
    EXPECT_TRUE(DesignEvents().empty());
    EndCase();
  }
}

TEST_F(AdsManagerTest, AFailedAttemptEndsTheOverlayBeforeTheCallerHearsAndRestartsCoolDowns) {
  Make(Fills{1, 0, 1, 1, 1, 0});
  // Moves the clock well past the launch, so stamps taken at launch could not pass for a restart.
  world.RunFor(10);
  int endsWhenTold = -1;
  manager->ShowAdsAndLoading(
      true, [&](bool) { endsWhenTold = overlayEnds; }, nullptr);
  // The count is captured inside the callback, so 1 proves the overlay ended before the caller was
  // told.
  EXPECT_EQ(endsWhenTold, 1);
  const float now = engine::Time::realtimeSinceStartup();
  EXPECT_FLOAT_EQ(manager->lastAdEndTimeMain, now);
  EXPECT_FLOAT_EQ(manager->lastAdEndTimeMenu, now);
  EXPECT_FALSE(manager->CanShowInterstitial(true));
}

TEST_F(AdsManagerTest, AnInterstitialWithoutFillIsAskedForAgainAfterAFailedAttempt) {
  Make(Fills{1, 0, 1, 1, 1, 0});
  auto first = manager->interstitialAd;
  manager->ShowAdsAndLoading(true, nullptr, nullptr);
  world.Step(3);
  // Another object a few frames later means a new ad was asked for in place of the empty one.
  EXPECT_NE(manager->interstitialAd, first);
}

TEST_F(AdsManagerTest, MenuRequestsAreMarked) {
  Make(Fills{});
  // The menu cool-down of 60 s counts from launch as well, so an earlier request would be refused.
  world.RunFor(61);
  manager->ShowAdsAndLoading(false, nullptr, nullptr);
  EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Ads:ShowAds:NotMain"}));
}

// The gates, on the manual clock: play-screen 5 s, menu 60 s after the last ad, and the
// songs-played minimum.
TEST_F(AdsManagerTest, CoolDownGates) {
  const struct {
    const char* name;
    double adEndsAt;  // < 0: no ad yet
    double askAt;
    bool isMain;
    int songsPlayed, minSongs;
    bool allowed;
  } cases[] = {
      {"play screen right after launch", -1, 0.1, true, 0, 0, true},
      {"menu right after launch", -1, 0.1, false, 0, 0, false},
      {"menu just before a minute", -1, 59.5, false, 0, 0, false},
      {"menu after a minute", -1, 60.5, false, 0, 0, true},
      {"play screen 4 s after an ad", 10, 14, true, 0, 0, false},
      {"play screen 5 s after an ad", 10, 15.5, true, 0, 0, true},
      {"menu 59 s after an ad", 100, 159, false, 0, 0, false},
      {"menu 61 s after an ad", 100, 161, false, 0, 0, true},
      {"fewer songs than the minimum", -1, 1, true, 1, 2, false},
      {"as many songs as the minimum", -1, 1, true, 2, 2, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each row makes its times count from its own launch.
    vktest::TestWorld local;
    engine::PlayerPrefs::Open(local.dataDir());
    GameConstants::minSongsBeforeInterstitial = c.minSongs;
    // What the play session writes when a round starts.
    engine::PlayerPrefs::SetInt("number_time_play_song", c.songsPlayed);
    auto* m = local->CreateObject("Gate", nullptr)->AddComponent<AdsManager>();
    if (c.adEndsAt >= 0) {
      local.RunFor(c.adEndsAt);
      // Both stamps are set by hand in place of showing an ad. For the row with 10 and 14 the
      // clock runs 10 s, is stamped here and then runs the remaining 4 s.
      m->lastAdEndTimeMain = m->lastAdEndTimeMenu = engine::Time::realtimeSinceStartup();
    }
    local.RunFor(c.askAt - std::max(0.0, c.adEndsAt));
    EXPECT_EQ(m->CanShowInterstitial(c.isMain), c.allowed);
    engine::Object::DestroyImmediate(m->gameObject());
    GameConstants::ResetToDefaults();
  }
  // The rows opened the prefs in the folders of their own worlds; the fixture's folder is put back
  // before TearDown closes them.
  engine::Paths::SetPersistentDataPath(world.dataDir());
  engine::PlayerPrefs::Open(world.dataDir());
}

TEST_F(AdsManagerTest, ARefusedRequestNeitherKeepsNorCallsOnClosed) {
  Make(Fills{});
  Result r;
  manager->ShowAdsAndLoading(
      false,
      [&](bool shown) {
        ++r.calls;
        r.value = shown;
      },
      [&] { ++r.closed; });
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.value);
  // A closed callback kept from a refused request could be called when some later ad closes.
  EXPECT_FALSE(manager->adsFullScreenCloseCb);
  world.Step(2);
  EXPECT_FALSE(sim->panelVisible());
  EXPECT_EQ(r.closed, 0);
  // Unlike an attempt that finds no ad, a refused one does not even end the overlay.
  EXPECT_EQ(overlayStarts + overlayEnds, 0);
}

TEST_F(AdsManagerTest, StoredRemoveAdsKeepsInterstitialsAndTheBannerAwayButNotRewards) {
  // Stored before Make, because the manager takes the flag over at its start.
  engine::PlayerPrefs::SetInt("remove_ads", 1);
  Make(Fills{});
  EXPECT_TRUE(manager->adsRemoved);
  EXPECT_FALSE(manager->bannerView);
  EXPECT_FALSE(manager->interstitialAd);
  EXPECT_FALSE(manager->IsRewardedInterstitialAdReady());
  manager->showBannerView();
  world.Step(3);
  EXPECT_FALSE(manager->bannerView);
  EXPECT_EQ(sim->bannerHeight(), 0);
  Result r;
  manager->ShowAdsAndLoading(
      true,
      [&](bool shown) {
        r.value = shown;
        ++r.calls;
      },
      nullptr);
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.value);

  Calls calls;
  manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
  world.Step();
  EXPECT_EQ(OnScreen(), "prima:Rewarded video");
  Watch();
  world.Step(2);
  EXPECT_EQ(calls.success, 1);
}

TEST_F(AdsManagerTest, RemovingAdsDuringARunHidesTheBannerAndStopsInterstitials) {
  Make(Fills{});
  ASSERT_GT(sim->bannerHeight(), 0);
  ASSERT_GT(BannerArea::heightDevideWidth, 0);
  manager->RemoveAdsSuccess();
  EXPECT_EQ(sim->bannerHeight(), 0);
  EXPECT_EQ(BannerArea::heightDevideWidth, 0);
  // Starts as true so that the check proves the callback ran and passed false.
  bool shown = true;
  manager->ShowAdsAndLoading(
      true, [&](bool s) { shown = s; }, nullptr);
  EXPECT_FALSE(shown);
  Calls calls;
  manager->ShowRewardedAd(calls.Success(), calls.Fail(), calls.Skip());
  world.Step();
  EXPECT_TRUE(sim->panelVisible());
}

}  // namespace
