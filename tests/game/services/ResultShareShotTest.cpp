// The result screen with its share button and its banner slot filled, drawn headless; the
// picture goes to <build>/screenshots/result_share_banner.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/services/BannerAds.h"
#include "game/services/ShareScript.h"
#include "game/ui/GameResult.h"
#include "game/ui/PlayScreens.h"

using namespace engine;

namespace {

TEST(ResultShareShot, ShareButtonAndBannerSlot) {
  vktest::TestWorld tw;
  PlayerPrefs::Open(tw.dataDir());
  // The content path is shared by the whole process, so the old value is kept and put back at the
  // end for the tests that follow.
  const std::string savedContent = Paths::ContentPath();
  Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
  BannerAds::ResetRun();
  // The banner list is marked as requested and filled by hand, so the slot on the result screen
  // has its entry without a server. Both are static, hence the ResetRun before and after.
  BannerAds::requested = true;
  BannerAds::bannerList =
      std::vector<BannerData>{{".Android", "result", "https://vk.example/songs", "",
                               "Th\xc3\xaam b\xc3\xa0i h\xc3\xa1t m\xe1\xbb\x9bi tr\xc3\xaan "
                               "c\xe1\xbb\xad\x61 h\xc3\xa0ng!"}};
  DisplayOptions options;
  options.headless = true;
  options.window.width = 540;
  options.window.height = 960;
  // Keeps the drawn frame so that lastFrame can return it once the world has stepped.
  options.keepLastFrame = true;
  ASSERT_TRUE(Display::Open(tw.world(), options));
  const int tweens = TweenManager::AttachToWorld(tw.world());

  GameObject* canvas = ui::CreateUiObject("ListCanvas");
  canvas->AddComponent<ui::Canvas>();
  // This has the window's proportions: 640 * 960 / 540 = 1137.7778, so width and height scale by
  // the same 0.84375.
  canvas->AddComponent<ui::CanvasScaler>()->referenceResolution = {640, 1137.7778f};
  GameResult* result = play_screens::BuildResultScreen(canvas->transform(), {});
  tw.Step();
  result->showGameResult("Gi\xc3\xb3 M\xc3\xb9\x61 Xu\xc3\xa2n", 12340, 15800, 3, 15);
  tw.RunFor(2.5);

  ASSERT_TRUE(result->resultScreen->GetComponent<ShareScript>());
  auto banners = result->resultScreen->GetComponentsInChildren<BannerAds>();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_TRUE(banners[0]->gShow->activeInHierarchy());
  Image shot = Display::lastFrame();
  ASSERT_FALSE(shot.empty());
  const std::filesystem::path dir = std::filesystem::path(VK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(shot.SavePng((dir / "result_share_banner.png").string()));

  // Tweens are ended first and their hook removed while the world still exists; the static state
  // is restored after the display closes.
  TweenManager::KillAll();
  tw->RemoveHook(tweens);
  Display::Close();
  BannerAds::ResetRun();
  Paths::SetContentPath(savedContent);
  PlayerPrefs::Close();
}

}  // namespace
