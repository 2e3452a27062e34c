// The play screens built in code: the HUD's parts are wired, and a stage gets
// a dialogue piece for each of its song's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/MapData.h"
#include "game/ui/Dialog.h"
#include "game/ui/PlayScreens.h"
#include "game/ui/ReplayGame.h"
#include "tests/game/gameplay/PlaySessionFixture.h"

using engine::GameObject;

namespace {

TEST(PlayScreensTest, HudHasItsCountDownSkipPauseAndRevivalScreen) {
  vktest::TestWorld tw;
  engine::Log::SetConsole(false);
  // The HUD can be built with no controller and an empty set of ad hooks, which is enough to check
  // its wiring.
  GameUI* hud = play_screens::BuildHud(nullptr, {});
  tw.Step();
  ASSERT_EQ(hud->listCountDown.size(), 4u);
  EXPECT_EQ(hud->listCountDown[0]->name(), "countdown_go") << "the last step shows entry 0";
  EXPECT_EQ(hud->listCountDown[3]->name(), "countdown_3");
  EXPECT_FALSE(hud->gStartGameCountDown->activeSelf());
  EXPECT_FALSE(hud->gButtonSkip->activeSelf());
  ASSERT_TRUE(hud->textInfo);
  ASSERT_TRUE(hud->gReplayScreen);
  EXPECT_FALSE(hud->gReplayScreen->activeSelf());
  auto* replay = hud->gReplayScreen->GetComponent<ReplayGame>();
  ASSERT_TRUE(replay);
  EXPECT_TRUE(replay->txtCountDown);
  ASSERT_EQ(hud->listStartGame.size(), 1u);
  // The pause button opens the pause panel.
  hud->listStartGame[0]->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_TRUE(hud->pausePanel->activeSelf());
  hud->HidePausePanel();
  EXPECT_FALSE(hud->pausePanel->activeSelf());
}

class PlayScreensSession : public playtest::PlaySession {};

// The game-over panel offers the song again after a rewarded ad: the ad asked for is the
// plain rewarded one, and the points scored so far count for the level.
TEST_F(PlayScreensSession, TheGameOverPanelsAdReplayAsksForARewardedAdAndKeepsThePoints) {
  Begin({{1.0f, 0}, {2.0f, 1}}, 120, 5, {"first", "second"});
  // Both ad kinds are counted, so asking for the wrong one fails the test even though its
  // callbacks would look the same.
  int rewarded = 0, interstitials = 0;
  RewardAds ads;
  RewardAds::Callback success;
  // The fake ad keeps the success callback instead of running it. The test can then check the
  // request first and hand out the reward later, as a real ad would.
  ads.showRewarded = [&](RewardAds::Callback ok, RewardAds::Callback, RewardAds::Callback) {
    ++rewarded;
    success = std::move(ok);
  };
  ads.showRewardedInterstitial = [&](RewardAds::Callback, RewardAds::Callback,
                                     RewardAds::Callback) { ++interstitials; };
  play_screens::BuildHud(c, ads);
  ASSERT_TRUE(c->gGameOver);
  engine::Transform* button = c->gGameOver->transform()->Find(play_screens::kGameOverAdReplay);
  ASSERT_NE(button, nullptr);
  // The 77 points are put on the running session before the press, so the high score read at the
  // end can only match if the replay path carried them into the level.
  c->updateScore(77);
  button->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(interstitials, 0);
  ASSERT_TRUE(success);
  success();
  EXPECT_EQ(SongListLevel::HighScore("first"), 77) << "the points went into the level";
}

TEST_F(PlayScreensSession, BuildingTheHudForALiveSessionLeavesItPlaying) {
  Begin({{1.0f, 0}, {2.0f, 1}});
  GameUI* hud = play_screens::BuildHud(c, {});
  EXPECT_EQ(c->gameUI.get(), hud);
  // Two steps give the HUD's own components time to run. The session must still be alive
  // afterwards, although the HUD now holds a revival screen.
  world.Step(2);
  EXPECT_FALSE(c->sessionEnded) << "the hidden revival screen offers nothing";
  EXPECT_FALSE(hud->gReplayScreen->activeSelf());
  UntilPlaying();
}

TEST(PlayScreensTest, StageGetsADialoguePieceForEachTextOfItsSong) {
  vktest::TestWorld tw;
  vktest::TempDir content;
  // The content path is shared by the whole process, so it is saved here and put back at the end;
  // otherwise later tests would look for their files in this temporary folder.
  const std::string saved = engine::Paths::ContentPath();
  engine::Paths::SetContentPath(content.path());
  std::filesystem::create_directories(content.path() + "/maps");
  // Texts are written for the start and for a loss but not for a win. That is why two pieces are
  // expected and the end list stays empty.
  for (const char* name : {"songDialogue.txt", "songDialogueLose.txt"})
    std::ofstream(content.path() + "/maps/" + name) << ":hero:hi there\n";

  GameObject* canvas = GameObject::Create("Canvas");
  auto* map = GameObject::Create("Stage")->AddComponent<MapData>();
  // An entry already in the start list shows where the dialogue goes: it must be inserted at index
  // 0 and push this one to index 1.
  GameObject* earlier = GameObject::Create("Walk");
  map->listStartAnimation.push_back(earlier);
  EXPECT_EQ(play_screens::AddStoryDialogues(*map, "song", canvas->transform()), 2);
  ASSERT_EQ(map->listStartAnimation.size(), 2u);
  EXPECT_EQ(map->listStartAnimation[1].get(), earlier) << "the dialogue comes first";
  auto* start = map->listStartAnimation[0]->GetComponent<Dialog>();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->dialogTextId, "songDialogue");
  EXPECT_FALSE(map->listStartAnimation[0]->activeSelf());
  EXPECT_TRUE(map->listEndAnimation.empty());
  ASSERT_EQ(map->listLoseAnimation.size(), 1u);
  EXPECT_EQ(map->listLoseAnimation[0]->GetComponent<Dialog>()->dialogTextId, "songDialogueLose");
  engine::Paths::SetContentPath(saved);
}

TEST(PlayScreensTest, ATapOnTheScreenMovesTheStoryDialogueOn) {
  vktest::TestWorld tw;
  vktest::TempDir content;
  const std::string saved = engine::Paths::ContentPath();
  engine::Paths::SetContentPath(content.path());
  std::filesystem::create_directories(content.path() + "/maps");
  std::ofstream(content.path() + "/maps/songDialogue.txt")
      << ":hero:first line\n:lam:second line\n";
  // Touches need a display to land on. A headless one of 540 by 960 puts the tap at x = 270 on the
  // vertical centre line.
  engine::DisplayOptions options;
  options.headless = true;
  options.window.width = 540;
  options.window.height = 960;
  ASSERT_TRUE(engine::Display::Open(tw.world(), options));
  const int tweens = engine::TweenManager::AttachToWorld(tw.world());
  // Phase 0 is idle, 1 presses and 2 releases. Setting it to 1 and stepping three frames gives a
  // press in the first, a release in the second as phase goes 1, 2, 0, and a quiet third frame in
  // which the tap can take effect.
  int phase = 0;
  const int hook = tw->AddHook(engine::FramePhase::BeginFrame, [&phase] {
    if (phase == 1) engine::Input::InjectTouch(0, engine::TouchPhase::Began, {270, 300});
    if (phase == 2) engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {270, 300});
    if (phase > 0) phase = (phase + 1) % 3;
  });

  GameUI* hud = play_screens::BuildHud(nullptr, {});
  auto* map = GameObject::Create("Stage")->AddComponent<MapData>();
  // The dialogue is placed under the HUD itself, so the tap has to reach it among the HUD's own
  // elements.
  ASSERT_EQ(play_screens::AddStoryDialogues(*map, "song", hud->transform()), 1);
  auto* dialog = map->listStartAnimation[0]->GetComponent<Dialog>();
  // Empty sound hooks keep the dialogue from playing audio during the test.
  dialog->sound.byName = [](const std::string&) {};
  dialog->sound.byClip = [](const engine::AudioClipPtr&) {};
  tw.Step();
  dialog->Load("maps/songDialogue", nullptr);
  // One second is enough for the whole first line to be on screen, so the tap that follows moves
  // to the next line.
  tw.RunFor(1.0);
  ASSERT_EQ(dialog->dialogText->text(), "first line");
  phase = 1;
  tw.Step(3);
  EXPECT_EQ(dialog->lineIndex, 1) << "the tap reached the dialogue";
  // The second line is the last one, so the next tap closes the dialogue instead of raising the
  // index.
  tw.RunFor(1.0);
  phase = 1;
  tw.Step(3);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());

  // The hook's lambda refers to the local phase, so it must be removed before this function
  // returns. Running tweens are killed before the hook that drives them goes and the display
  // closes.
  tw->RemoveHook(hook);
  engine::TweenManager::KillAll();
  tw->RemoveHook(tweens);
  engine::Display::Close();
  engine::Paths::SetContentPath(saved);
}

}  // namespace
