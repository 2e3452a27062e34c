// The result screen drawn headless with its stars and best score; the picture
// goes to <build>/screenshots/result_screen.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/Display.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameStatic.h"
#include "game/ui/GameResult.h"
#include "game/ui/PlayScreens.h"

using namespace engine;

namespace {

// Used both for the window size and for turning a star's bottom-up y into an image row.
constexpr int kWidth = 540, kHeight = 960;

TEST(ResultScreenShot, StarsAndBestScore) {
  vktest::TestWorld tw;
  PlayerPrefs::Open(tw.dataDir());
  const std::string savedContent = Paths::ContentPath();
  Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
  DisplayOptions options;
  options.headless = true;
  options.window.width = kWidth;
  options.window.height = kHeight;
  options.keepLastFrame = true;
  ASSERT_TRUE(Display::Open(tw.world(), options));
  const int tweens = TweenManager::AttachToWorld(tw.world());

  GameObject* canvas = ui::CreateUiObject("ListCanvas");
  canvas->AddComponent<ui::Canvas>();
  // Same 9:16 shape as the window: 540 / 640 = 0.84375 and 1137.7778 * 0.84375 = 960, so width and
  // height lead to the same scale.
  canvas->AddComponent<ui::CanvasScaler>()->referenceResolution = {640, 1137.7778f};
  GameResult* result = play_screens::BuildResultScreen(canvas->transform(), {});
  std::vector<int> sounds;
  result->starSound = [&sounds](int n) { sounds.push_back(n); };
  tw.Step();

  result->showGameResult("Gi\xc3\xb3 M\xc3\xb9\x61 Xu\xc3\xa2n", 12340, 15800, 3, 15);
  tw.RunFor(0.2);
  // Taken only 0.2 s after the result is shown, as the "before" picture for the star comparison
  // below; the next 2 s let the stars pop in.
  Image early = Display::lastFrame();
  tw.RunFor(2.0);
  Image shot = Display::lastFrame();
  ASSERT_FALSE(shot.empty());
  const std::filesystem::path dir = std::filesystem::path(VK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(shot.SavePng((dir / "result_screen.png").string()));

  EXPECT_EQ(result->highScoreText->text(), "\xc4\x90i\xe1\xbb\x83m cao: 15800");
  // The 15 passed as the last argument reads as x1.5. The c is written \x63 because a plain c
  // right after \x91 would be taken as one more hex digit.
  EXPECT_EQ(result->speedText->text(), "T\xe1\xbb\x91\x63 \xc4\x91\xe1\xbb\x99: x1.5");
  EXPECT_EQ(sounds, (std::vector<int>{1, 2, 3}));
  // Each star's place on screen changed once it popped in.
  for (auto* star : {result->star1.get(), result->star2.get(), result->star3.get()}) {
    ASSERT_TRUE(star->activeSelf());
    Vec3 corners[4];
    dynamic_cast<RectTransform*>(star->transform())->GetWorldCorners(corners);
    // World space of a root canvas is the screen in pixels, bottom-up.
    const int x = static_cast<int>((corners[0].x + corners[2].x) / 2);
    // Image rows count from the top, so y is flipped: a centre at y = 0 falls on row 959.
    const int y = kHeight - 1 - static_cast<int>((corners[0].y + corners[2].y) / 2);
    const Color a = early.GetPixel(x, y), b = shot.GetPixel(x, y);
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.1f)
        << star->name();
  }

  // Tweens, display, content path and prefs are reached through static calls, so they are put back
  // here for the next test in the same process.
  TweenManager::KillAll();
  tw->RemoveHook(tweens);
  Display::Close();
  Paths::SetContentPath(savedContent);
  PlayerPrefs::Close();
}

}  // namespace
