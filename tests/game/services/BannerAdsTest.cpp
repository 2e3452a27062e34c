#include <string>

#include "AdsManagerFixture.h"
#include "engine/platform/ads/SimulatedVideoAdNetwork.h"

using namespace adstest;

namespace {

const float kRatio =
    static_cast<float>(engine::SimulatedVideoAdNetwork::AdaptiveBannerHeight(540)) / 540.0f;

TEST_F(AdsManagerTest, TheBannerMakesRoomAsSoonAsItFirstLoads) {
  vktest::LogCapture log;
  Make(Fills{});
  ASSERT_TRUE(manager->bannerView);
  EXPECT_TRUE(manager->isShowBanner);
  EXPECT_GT(sim->bannerHeight(), 0);
  EXPECT_FLOAT_EQ(BannerArea::heightDevideWidth, kRatio);
  EXPECT_TRUE(log.Contains("Banner size 540x" + std::to_string(sim->bannerHeight())));
}

// The strip is kept from the manager's start: a title laid out before the banner arrives
// does not move under the player's finger when it comes. A removed-ads player keeps no strip.
TEST_F(AdsManagerTest, TheBannerStripIsKeptFromTheStartSoNothingMovesWhenItComes) {
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "ads removed" : "ads on");
    engine::PlayerPrefs::SetInt("remove_ads", removed ? 1 : 0);
    FreshCase();
    Fills slow;
    slow.delay = 1.0;
    Make(slow, false);
    world.Step();
    EXPECT_EQ(sim->bannerHeight(), 0) << "the banner is still on its way";
    EXPECT_FLOAT_EQ(BannerArea::heightDevideWidth, removed ? 0 : kRatio);
    world.RunFor(2.5);
    EXPECT_EQ(sim->bannerHeight() > 0, !removed);
    EXPECT_FLOAT_EQ(BannerArea::heightDevideWidth, removed ? 0 : kRatio);
    EndCase();
  }
}

TEST_F(AdsManagerTest, HidingAndShowingTheBanner) {
  Make(Fills{});
  vktest::LogCapture log;
  manager->hideBannerView();
  EXPECT_FALSE(manager->isShowBanner);
  EXPECT_EQ(sim->bannerHeight(), 0);
  EXPECT_EQ(BannerArea::heightDevideWidth, 0);
  EXPECT_TRUE(log.Contains("Hide banner view"));
  auto banner = manager->bannerView;
  manager->showBannerView();
  EXPECT_EQ(manager->bannerView, banner);  // the banner lives for the run
  EXPECT_TRUE(manager->isShowBanner);
  EXPECT_GT(sim->bannerHeight(), 0);
  EXPECT_FLOAT_EQ(BannerArea::heightDevideWidth, kRatio);
}

TEST_F(AdsManagerTest, HidingBeforeAnyBannerExistsKeepsItHiddenThroughALateStart) {
  Fills slow;
  slow.delay = 1.0;
  Make(slow, false);
  vktest::LogCapture log;
  manager->hideBannerView();
  EXPECT_FALSE(manager->isShowBanner);
  EXPECT_FALSE(log.Contains("Hide banner view"));
  // The networks finishing their start later leave it hidden (a song is playing).
  world.RunFor(3.0);
  EXPECT_FALSE(manager->isShowBanner);
  EXPECT_EQ(sim->bannerHeight(), 0);
  manager->showBannerView();
  world.RunFor(2.0);
  EXPECT_GT(sim->bannerHeight(), 0) << "shown again when asked";
}

TEST_F(AdsManagerTest, ABannerHiddenWhileLoadingHidesItselfWhenItLoads) {
  Fills slow;
  slow.delay = 1.0;
  Make(slow, false);
  world.RunFor(1.1);  // started: the banner is asked for and loading
  ASSERT_TRUE(manager->bannerView);
  manager->hideBannerView();
  world.RunFor(1.5);
  EXPECT_GT(manager->bannerView->HeightInPixels(), 0);
  EXPECT_EQ(sim->bannerHeight(), 0);
  EXPECT_EQ(BannerArea::heightDevideWidth, 0);
}

TEST_F(AdsManagerTest, ABannerWithoutFillIsLoggedAndLeavesNoRoom) {
  Fills noBanner;
  noBanner.banner = 0;
  vktest::LogCapture log;
  Make(noBanner);
  EXPECT_TRUE(log.Contains("Fail to load banner No fill."));
  EXPECT_EQ(BannerArea::heightDevideWidth, 0);
  EXPECT_EQ(sim->bannerHeight(), 0);
}

}  // namespace
