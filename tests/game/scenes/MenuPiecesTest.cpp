// The small pieces the menu scenes are made of: the song list's way back, a screen's back-key
// action and the ad requests without an ad manager.
#include "MenuFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/AlphaLoading.h"
#include "game/scenes/AdsMenuAds.h"
#include "game/scenes/LevelSelectBack.h"
#include "game/ui/BackKeyManager.h"
#include "game/ui/ScreenBackKey.h"

namespace {

using menutest::MenuFixture;

class MenuPiecesTest : public MenuFixture {};

// Both clicks land before a frame runs, so the second arrives while the first load is still
// pending. The overlay is up straight after the clicks, and after three frames the exact one-entry
// list proves that the second click queued no further load.
TEST_F(MenuPiecesTest, SongListBackLoadsTheModeScreenOnceBehindTheOverlay) {
  auto* back = engine::GameObject::Create("LevelSelect")->AddComponent<LevelSelectBack>();
  tw_.Step();
  back->OnBackButtonClick();
  back->OnBackButtonClick();
  EXPECT_TRUE(AlphaLoading::HasInstance());
  EXPECT_FALSE(AlphaLoading::Instance()->isEnding());
  tw_.Step(3);
  EXPECT_EQ(loaded_, std::vector<std::string>{"ModeSelect"});
}

TEST_F(MenuPiecesTest, AScreensBackActionLeavesTheStackWithTheScreen) {
  int backs = 0;
  auto* key = engine::GameObject::Create("Screen")->AddComponent<ScreenBackKey>();
  key->onBack = [&backs] { ++backs; };
  tw_.Step();
  BackKeyManager* keys = BackKeyManager::Instance();
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(keys->IsBackKeyEnabledByFunction());
  EXPECT_TRUE(keys->IsBackKeyEnabledByTouchGuard());
  ASSERT_TRUE(keys->HasBackKey());

  // Injected keys reach the game at the next frame's start, so press and release get a step of
  // their own; without the release the second round would not be a new press. The 0.3 seconds let
  // the guard that follows a press run out.
  for (int press = 1; press <= 2; ++press) {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
    tw_.RunFor(0.3);
    EXPECT_EQ(backs, press) << "the screen's action stays for the next press";
  }
  // key dangles after this line. The manager is asked without a step in between, so the action has
  // to leave the stack during the destruction itself.
  engine::Object::DestroyImmediate(key->gameObject());
  EXPECT_FALSE(keys->HasBackKey());
}

TEST_F(MenuPiecesTest, WithoutAnAdManagerNoAdShowsAndTheMenusGoOn) {
  AdsMenuAds ads;
  std::vector<std::string> calls;
  ads.ShowAdsAndLoading(
      false, [&calls](bool shown) { calls.push_back(shown ? "shown" : "none"); },
      [&calls] { calls.push_back("closed"); });
  ads.ShowRewardedAd([&calls] { calls.push_back("success"); },
                     [&calls] { calls.push_back("fail"); }, [&calls] { calls.push_back("skip"); });
  // Both answers arrive inside the calls, with no frame run, and "closed" and "skip" stay silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"none", "fail"}));
  ads.ShowAdsAndLoading(false, nullptr, nullptr);  // empty callbacks are fine
  ads.ShowRewardedAd(nullptr, nullptr, nullptr);
}

}  // namespace
