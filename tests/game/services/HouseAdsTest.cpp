// House ads: the stored list, the pick among usable entries, a downloaded ad shown with its own
// picture and link, the local rotation and the late close button.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/platform/Browser.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/services/AdsModule.h"

using namespace engine;

namespace {

class HouseAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Open(tw.dataDir());
    Browser::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    module = ui::CreateUiObject("AdsModule")->AddComponent<AdsModule>();
    // The container hangs under the module, so hiding the panel leaves the module itself active
    // and able to run its updates.
    container = ui::CreateUiObject("Container", module->transform());
    close = ui::CreateUiObject("Close", container->transform());
    module->container = container;
    module->gButtonClose = close;
    module->imgAds = container->AddComponent<ui::Image>();
    module->nameAds = ui::CreateUiObject("Name", container->transform())->AddComponent<ui::Text>();
    container->SetActive(false);
  }
  void TearDown() override {
    Browser::SetOpener(nullptr);
    PlayerPrefs::Close();
  }
  SpriteRef Picture(Color c) { return Sprite::Create(Texture::Create(4, 4, c)); }

  vktest::TestWorld tw;
  AdsModule* module = nullptr;
  GameObject* container = nullptr;
  GameObject* close = nullptr;
  std::vector<std::string> opened;
};

TEST_F(HouseAdsTest, WithNothingStoredThereIsNoAdToLoad) {
  vktest::LogCapture log;
  // Nothing stored reads as an empty array, not as null, so the result can be passed straight to
  // loadAds.
  EXPECT_TRUE(AdsModule::getListAds().View().IsArray());
  EXPECT_EQ(AdsModule::getListAds().View().Size(), 0u);
  EXPECT_FALSE(module->loadAds());
  EXPECT_FALSE(module->loadAds(AdsModule::getListAds().View()));
  EXPECT_TRUE(log.Contains("List ads size 0"));
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(HouseAdsTest, OnlyEntriesThePanelCanShowAreKeptForThePick) {
  // Only id 1 passes. The others fail on one point each, in order: no id, no img_url, an image_id
  // that leaves the folder, a plain http link, no url, and not being an object.
  Json list = Json::Parse(R"([
    {"id": 1, "url": "https://vk.example/a", "img_url": "a.png", "image_id": "ad-a"},
    {"url": "https://vk.example/b", "img_url": "b.png", "image_id": "ad-b"},
    {"id": 3, "url": "https://vk.example/c", "image_id": "ad-c"},
    {"id": 4, "url": "https://vk.example/d", "img_url": "d.png", "image_id": "../prefs"},
    {"id": 5, "url": "http://vk.example/e", "img_url": "e.png", "image_id": "ad-e"},
    {"id": 6, "img_url": "f.png", "image_id": "ad-f"},
    "not an ad"
  ])");
  // Stored and read back first, so the filter sees the list in its stored form.
  AdsModule::cacheAds(list);
  Json usable = AdsModule::UsableAds(AdsModule::getListAds().View());
  ASSERT_EQ(usable.View().Size(), 1u);
  EXPECT_EQ(usable.View()[0]["id"].Int(), 1);
}

TEST_F(HouseAdsTest, AnAdNamedLikeTheSharePictureIsNeitherShownNorDownloadedOverIt) {
  // Ad pictures are cached in the data folder as image_id plus ".png", so an ad with this id would
  // use the very file of the share picture.
  const std::string share = Paths::Join(tw.dataDir(), "VellumKeys.png");
  Image player(5, 5, Color(0, 0, 1, 1));
  ASSERT_TRUE(player.SavePng(share));
  const auto before = ReadFile(share);
  // The lower-case form matters on file systems that ignore case, where both names reach the same
  // file.
  for (const char* id : {"VellumKeys", "vellumkeys"}) {
    Json entry = Json::Parse(R"({"id": 9, "url": "https://vk.example/x", "img_url": "x.png"})");
    entry.Set("image_id", id);
    Json one = Json::Array();
    one.Append(entry);
    EXPECT_EQ(AdsModule::UsableAds(one.View()).View().Size(), 0u) << id;
    EXPECT_FALSE(module->loadAds(one.View())) << id;
  }
  tw.Step(2);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(ReadFile(share), before);
}

TEST_F(HouseAdsTest, ADownloadedAdShowsItsOwnPictureAndLinkWithTheCloseButtonLate) {
  // Already in the cache, so no download is needed.
  Image red(6, 3, Color(1, 0, 0, 1));
  // The picture is 6 wide and the local one 4, so the width checked below tells which of the two
  // is on the panel.
  ASSERT_TRUE(red.SavePng(Paths::Join(tw.dataDir(), "ad-one.png")));
  module->listLocalAds = {Picture(Color(0, 1, 0, 1))};
  module->listLocalUrl = {"https://vk.example/local"};
  Json list = Json::Parse(R"([{"id": 7, "url": "https://vk.example/one", "img_url": "x.png",
                               "image_id": "ad-one", "name": "Tu\u1ea7n m\u1edbi"}])");
  ASSERT_TRUE(module->loadAds(list.View()));
  EXPECT_EQ(module->ads_id, 7);
  EXPECT_EQ(module->nameAds->text(), "Tu\xe1\xba\xa7n m\xe1\xbb\x9bi");
  // The panel comes up once a picture worker has decoded the cached picture.
  for (int i = 0; i < 400 && !container->activeSelf(); ++i) {
    // Decoding runs on a worker in real time, which the manual clock does not drive, so the loop
    // sleeps between frames. It gives up after 400 rounds of 5 ms, at least 2 s.
    tw.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(container->activeSelf());
  ASSERT_TRUE(module->imgAds->sprite);
  EXPECT_EQ(module->imgAds->sprite->texture->width(), 6);
  EXPECT_FALSE(close->activeSelf());
  // The close button is still hidden after 1.5 s more and must be there once 2.1 s have passed.
  tw.RunFor(1.5);
  EXPECT_FALSE(close->activeSelf());
  tw.RunFor(0.6);
  EXPECT_TRUE(close->activeSelf());
  // One click both hides the panel and opens the link of the ad.
  module->onClickDownload();
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(opened, std::vector<std::string>{"https://vk.example/one"});
}

TEST_F(HouseAdsTest, LocalAdsTakeTurnsEachListWithItsOwnCount) {
  const std::vector<SpriteRef> images = {Picture(Color(1, 0, 0, 1)), Picture(Color(0, 0, 1, 1))};
  module->listLocalAds = images;
  module->listLocalUrl = {"https://vk.example/0", "https://vk.example/1", "https://vk.example/2"};
  vktest::LogCapture log;
  // The results follow a counter that is 1 at the first show: 1, 2, 3, 4 give pictures 1, 0, 1, 0
  // modulo 2 and links 1, 2, 0, 1 modulo 3. The unequal list lengths are logged and do not stop
  // the ads.
  const int wantImage[] = {1, 0, 1, 0};
  const int wantLink[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    module->show();
    EXPECT_EQ(module->imgAds->sprite, images[wantImage[i]]) << i;
    EXPECT_EQ(module->url, "https://vk.example/" + std::to_string(wantLink[i])) << i;
  }
  EXPECT_EQ(PlayerPrefs::GetInt(AdsModule::kLocalIndexKey), 4);
  EXPECT_TRUE(log.Contains("ERROR LIST IMAGE AND URL COUNT"));
  // A local link that is not https is not opened either.
  module->url = "javascript:alert(1)";
  module->onClickDownload();
  EXPECT_TRUE(opened.empty());
}

}  // namespace
