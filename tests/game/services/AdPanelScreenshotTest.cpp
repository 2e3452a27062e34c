// The simulated rewarded ad over the game, drawn headless: the picture goes to
// <build>/screenshots/rewarded_ad_panel.png (and the game before it, game_with_banner.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdSimulator.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/render/Display.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/AlphaLoading.h"
#include "game/core/GameConstants.h"
#include "game/core/LoadingTemplates.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerArea.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// A stand-in play screen: lanes, falling notes and a score line.
void DrawGameFrame(Renderer& r) {
  // The lanes start at x 40, so this background stays bare at the left edge. The test samples it
  // at x 5 to tell the game from the panel, which makes this colour part of its checks.
  r.FillRect({0, 0, kWidth, kHeight}, Color::FromBytes(24, 30, 70));
  const Color lanes[] = {Color::FromBytes(200, 80, 200), Color::FromBytes(80, 200, 240),
                         Color::FromBytes(90, 220, 110), Color::FromBytes(240, 90, 90)};
  for (int i = 0; i < 4; ++i) {
    // Lanes begin at x 40, 160, 280 and 400 and are 100 wide, so the last one ends at 500, inside
    // the 540 width.
    const float x = 40 + i * 120.0f;
    r.FillRect({x, 0, 100, kHeight}, Color::FromBytes(36, 44, 96));
    r.FillRect({x, 200.0f + i * 130, 100, 40}, lanes[i]);
    r.FillRect({x, 760, 100, 20}, Color::FromBytes(230, 230, 240));
  }
  TextStyle style;
  style.pixelSize = 36;
  TextLayout score = LayoutText(r.fonts(), "Score 12,340", style);
  r.DrawText(score, {20, 20});
}

class AdPanelScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Drain();
    Input::Reset();
    PlayerPrefs::Open(tw.dataDir());
    GameConstants::ResetToDefaults();
    BannerArea::heightDevideWidth = 0;
    // The manager builds its own simulated networks from the deployment config.
    std::ofstream(tw.dataDir() + "/config.json") << R"({"ads": {
        "prima": {"rewardedUnitId": "unit-from-config"},
        "simulation": {"initDelay": 0, "adSeconds": 5,
          "prima": {"rewarded": {"loadDelay": 0.2}, "interstitial": {"loadDelay": 0.2},
                    "rewardedInterstitial": {"loadDelay": 0.2}, "banner": {"loadDelay": 0.2}},
          "secunda": {"rewardedVideo": {"loadDelay": 0.2}, "video": {"loadDelay": 0.2}}}}})";
    DeploymentConfig::UseFile("");
    Analytics::Shutdown();
    Analytics::Initialize();
    DisplayOptions options;
    options.headless = true;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.keepLastFrame = true;
    ASSERT_TRUE(Display::Open(tw.world(), options));
    game_ = Display::AddOverlay(-100, DrawGameFrame);
    tweens_ = TweenManager::AttachToWorld(tw.world());
    RegisterLoadingTemplates(tw.world());
    tw->RegisterScene("Game", [] {});
    tw->LoadSceneNow("Game");
    // Taps arrive inside the frame, after the display has polled input, as real ones do.
    tapHook_ = tw->AddHook(FramePhase::BeginFrame, [this] {
      // One phase per frame: phase 1 sends Began and becomes 2, phase 2 sends Ended and becomes 0,
      // which is idle. The phase changes only after both checks, so press and release never share
      // a frame.
      if (tapPhase_ == 1) Input::InjectTouch(0, TouchPhase::Began, tapAt_);
      if (tapPhase_ == 2) Input::InjectTouch(0, TouchPhase::Ended, tapAt_);
      if (tapPhase_ > 0) tapPhase_ = (tapPhase_ + 1) % 3;
    });
  }
  void TearDown() override {
    // The tap hook captures this fixture, so it has to go while the fixture and the world still
    // exist. tweens_ is a hook id too and is removed the same way.
    tw->RemoveHook(tapHook_);
    TweenManager::KillAll();
    tw->RemoveHook(tweens_);
    Display::RemoveOverlay(game_);
    Display::Close();
    PlayerPrefs::Close();
    Analytics::Shutdown();
  }
  // Takes a point measured from the top left, as the panel layout gives it, and flips it for touch
  // input, which counts y from the bottom: y 100 becomes 860. Three steps cover the press, the
  // release and one idle frame.
  void Tap(Vec2 topLeft) {
    tapAt_ = {topLeft.x, kHeight - topLeft.y};
    tapPhase_ = 1;
    tw.Step(3);
  }
  static Color Pixel(const Image& img, Vec2 p) {
    return img.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool Near(Color c, Color want) {
    // 0.06 of a full channel is about 15 of 255, which leaves room for small rounding differences.
    // Alpha is not compared.
    auto close = [](float a, float b) { return std::abs(a - b) < 0.06f; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
  }

  vktest::TestWorld tw;
  int game_ = 0, tweens_ = 0, tapHook_ = 0;
  int tapPhase_ = 0;
  Vec2 tapAt_;
};

TEST_F(AdPanelScreenshot, RewardedAdPanelOverTheGame) {
  auto* ads = tw->CreateObject("AdsManager", nullptr)->AddComponent<AdsManager>();
  // With no start delay and 0.2 s loads, half a second is enough for the banner and the rewarded
  // ad to be ready.
  tw.RunFor(0.5);
  ASSERT_TRUE(ads->simulator());
  EXPECT_EQ(ads->adUnits().rewarded, "unit-from-config");

  // Before the ad: the game with the banner at the bottom.
  Image before = Display::lastFrame();
  ASSERT_FALSE(before.empty());
  const int banner = ads->simulator()->bannerHeight();
  ASSERT_GT(banner, 0);
  EXPECT_TRUE(Near(before.GetPixel(kWidth / 2, kHeight - 5), Color::FromBytes(250, 250, 250)));
  EXPECT_TRUE(Near(before.GetPixel(5, kHeight / 2), Color::FromBytes(24, 30, 70)));

  const std::filesystem::path dir = std::filesystem::path(VK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(before.SavePng((dir / "game_with_banner.png").string()));

  int success = 0;
  ads->ShowRewardedAd(
      [&] {
        ++success;
        AlphaLoading::Instance()->EndLoading();  // the caller's part on success
      },
      nullptr, nullptr);
  // 1.5 s into a 5 s ad, so the picture catches the panel while the ad is still running.
  tw.RunFor(1.5);
  Image shot = Display::lastFrame();
  ASSERT_FALSE(shot.empty());
  ASSERT_TRUE(shot.SavePng((dir / "rewarded_ad_panel.png").string()));

  const AdPanel::Layout l = AdPanel::LayoutFor(kWidth, kHeight);
  EXPECT_TRUE(Near(Pixel(shot, {l.card.x + 4, l.card.y + 4}), Color::FromBytes(255, 170, 40)));
  EXPECT_TRUE(Near(Pixel(shot, {l.skip.x + 3, l.skip.y + 3}), Color::FromBytes(200, 60, 60)));
  EXPECT_TRUE(Near(Pixel(shot, {l.close.x + 2, l.close.y + 2}), Color::FromBytes(90, 90, 100)));
  // The panel covers the game and the banner entirely.
  EXPECT_TRUE(Near(shot.GetPixel(5, kHeight / 2), Color{0.06f, 0.07f, 0.12f}));
  EXPECT_FALSE(Near(shot.GetPixel(kWidth / 2, kHeight - 5), Color::FromBytes(250, 250, 250)));
  ASSERT_TRUE(AlphaLoading::HasInstance());

  // Watched to the end and closed: the reward is paid and the game shows again.
  tw.RunFor(4.0);
  // 1.5 s and 4.0 s make 5.5 s, past the 5 s ad, so this tap on the close button comes after the
  // ad was watched to the end.
  Tap(l.close.center());
  tw.RunFor(1.0);
  EXPECT_EQ(success, 1);
  EXPECT_FALSE(ads->simulator()->panelVisible());
  EXPECT_FALSE(AlphaLoading::HasInstance());
  Image after = Display::lastFrame();
  EXPECT_TRUE(Near(after.GetPixel(5, kHeight / 2), Color::FromBytes(24, 30, 70)));
}

}  // namespace
