// The game's own banners and house ads against our backend on loopback: the banner list and
// its picture, and a house ad from the downloaded list shown with its own picture and link.
#include <gtest/gtest.h>

#include "OnlineWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/services/AdsModule.h"
#include "game/services/BannerAds.h"
#include "game/services/BannerSlot.h"
#include "game/services/HouseAdPanel.h"

namespace {

class OnlineAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(online.server().running()) << online.server().startError();
    BannerAds::ResetRun();
    canvas = engine::ui::CreateUiObject("Canvas");
  }
  void TearDown() override { BannerAds::ResetRun(); }

  vktest::OnlineWorld online;
  engine::GameObject* canvas = nullptr;
};

TEST_F(OnlineAdsTest, ASlotShowsItsBannerWithThePictureFromTheFileStore) {
  BannerAds* home = banner_slot::Build(canvas->transform(), "home", {0, 0}, 400);
  BannerAds* result = banner_slot::Build(canvas->transform(), "result", {0, 300}, 400);
  const auto before = home->image->sprite;
  ASSERT_TRUE(online.StepUntil([&] { return home->image->sprite != before; }));
  EXPECT_EQ(home->gameId, "vn.vellumkeys.Android");
  EXPECT_TRUE(home->gShow->activeSelf());
  EXPECT_EQ(home->image->sprite->texture->width(), 512);
  EXPECT_EQ(home->url, "https://localhost/vellumkeys");
  // The other slot's entry has no picture of its own: it keeps the scene's and takes the caption.
  EXPECT_TRUE(result->gShow->activeSelf());
  EXPECT_FALSE(result->text->text().empty());
}

TEST_F(OnlineAdsTest, AHouseAdFromTheDownloadedListShowsItsOwnPictureAndLink) {
  HouseAdsOnHome::RefreshList();
  ASSERT_TRUE(online.StepUntil([] { return AdsModule::getListAds().View().Size() > 0; }));
  AdsModule* module = house_ad_panel::Build(canvas->transform());
  ASSERT_TRUE(module->loadAds(AdsModule::getListAds().View()));
  ASSERT_TRUE(online.StepUntil([&] { return module->container->activeSelf(); }));
  ASSERT_TRUE(module->imgAds->sprite);
  EXPECT_EQ(module->imgAds->sprite->texture->width(), 640);
  EXPECT_EQ(module->url, "https://localhost/vellumkeys/week");
  EXPECT_EQ(module->ads_id, 1);
  EXPECT_FALSE(module->nameAds->text().empty());
}

}  // namespace
