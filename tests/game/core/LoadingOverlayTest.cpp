/*
 * Checks the two loading overlays and the loading screen in simulated time, by stepping a test
 * world and reading labels, alpha and active flags. AlphaLoading and SceneLoading are fetched
 * through Instance, which builds them from registered templates, and are then driven by
 * StartLoading and EndLoading. Ending is delayed in both, so several tests start again inside that
 * delay to see that the old end is dropped. The fake percentage and the label text are tested as
 * plain functions, and LoadingScreen is tested with a real scene operation that is held and then
 * let go.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/AlphaLoading.h"
#include "game/core/FakeProgress.h"
#include "game/core/LoadingScreen.h"
#include "game/core/LoadingTemplates.h"
#include "game/core/SceneLoading.h"

using namespace engine;

namespace {

// The fades need the tween hook and Instance needs the templates, so both are set up on the world
// before a test asks for an overlay.
class LoadingOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(400, 800);
    // A fixed seed makes the random steps of the fake progress the same on each run.
    Random::InitState(7);
    tweens_ = TweenManager::AttachToWorld(tw_.world());
    RegisterLoadingTemplates(tw_.world());
    tw_->RegisterScene("Main", [] {});
    tw_->RegisterScene("Other", [] {});
    tw_->LoadSceneNow("Main");
  }
  // Running tweens are killed first, then their hook is taken off while the world still exists.
  void TearDown() override {
    TweenManager::KillAll();
    tw_->RemoveHook(tweens_);
  }
  static std::string Label(AlphaLoading* a) { return a->loadingText->text(); }

  vktest::TestWorld tw_;
  int tweens_ = 0;
};

// From any value below the cap a step adds 0 to 5. The count may stand still for a while, so the
// test asks that it rose at some point and that 5000 steps are enough to settle on 99. The last
// point is left for the real end of a load.
TEST_F(LoadingOverlayTest, FakeProgressNeverPassesNinetyNine) {
  int p = 0;
  bool rose = false;
  for (int i = 0; i < 5000; ++i) {
    int next = FakeProgress::Step(p);
    EXPECT_GE(next, p);
    EXPECT_LE(next - p, 5);
    rose = rose || next > p;
    p = next;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(p, 99);
  EXPECT_EQ(FakeProgress::Step(100), 100) << "an ended counter stays at 100";
}

TEST_F(LoadingOverlayTest, StartFadesInEndShowsHundredAndRemovesAfterHalfASecond) {
  AlphaLoading* a = AlphaLoading::Instance();
  ASSERT_NE(a, nullptr);
  // A Ref turns false once its object is destroyed, so it can still be asked at the end of the
  // test, when the plain pointer can no longer be used.
  Ref<AlphaLoading> first(a);
  EXPECT_EQ(AlphaLoading::Instance(), a) << "one overlay at a time";
  a->StartLoading();
  EXPECT_EQ(Label(a), "0%");
  EXPECT_FLOAT_EQ(a->bg->alpha(), 0);
  // The count fades with its backdrop: never a bare "1%" over the screen under it.
  EXPECT_FLOAT_EQ(a->loadingText->color.a, 0);
  tw_.RunFor(0.25);
  // Wide bounds around the middle: at 0.25 s the fade must be under way, whatever its easing. At
  // 0.55 s in total it must be complete.
  EXPECT_GT(a->bg->alpha(), 0.2f);
  EXPECT_LT(a->bg->alpha(), 0.8f);
  EXPECT_FLOAT_EQ(a->loadingText->color.a, a->bg->alpha());
  tw_.RunFor(0.3);
  EXPECT_FLOAT_EQ(a->bg->alpha(), 1);
  EXPECT_FLOAT_EQ(a->loadingText->color.a, 1);
  // With nobody ending the load, 600 more frames still may not show 100.
  for (int i = 0; i < 600; ++i) {
    tw_.Step();
    ASSERT_LE(a->progress, 99);
  }
  a->EndLoading();
  tw_.Step();
  EXPECT_EQ(Label(a), "100%");
  // Kept across a scene change while it is up.
  tw_->LoadScene("Other");
  // LoadScene takes effect during a step, so the overlay lives through the change here, inside its
  // half second.
  tw_.Step();
  ASSERT_TRUE(AlphaLoading::HasInstance());
  // Together with the steps around it this passes the half second counted from EndLoading.
  tw_.RunFor(0.5);
  tw_.Step();
  EXPECT_FALSE(AlphaLoading::HasInstance());
  EXPECT_FALSE(first);
  AlphaLoading* fresh = AlphaLoading::Instance();
  ASSERT_NE(fresh, nullptr);
  tw_.Step();
  fresh->StartLoading();
  EXPECT_EQ(Label(fresh), "0%");
}

// The first end would remove the overlay 0.5 s after EndLoading. The restart comes at 0.3 s, so a
// removal that was not cancelled would strike 0.2 s later, well within the 1.5 s that follow.
TEST_F(LoadingOverlayTest, StartDuringPendingEndKeepsTheOverlayAndBlocksTouches) {
  auto* es = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  AlphaLoading* a = AlphaLoading::Instance();
  a->StartLoading();
  tw_.RunFor(1);
  a->EndLoading();
  tw_.RunFor(0.3);
  a->StartLoading();
  EXPECT_EQ(a->progress, 0) << "the next load counts from 0 again";
  EXPECT_EQ(Label(a), "0%");
  tw_.RunFor(1.5);
  ASSERT_TRUE(AlphaLoading::HasInstance()) << "the earlier end must not remove the new load";
  EXPECT_EQ(AlphaLoading::Instance(), a);
  EXPECT_LE(a->progress, 99);
  EXPECT_FLOAT_EQ(a->bg->alpha(), 1);
  // The middle of the 400x800 screen set in SetUp.
  EXPECT_EQ(es->RaycastTop({200, 400}), a->bg->gameObject()) << "the background catches touches";
}

TEST_F(LoadingOverlayTest, SecondOverlayInASceneRemovesItself) {
  AlphaLoading* first = AlphaLoading::Instance();
  // Made straight from the template, bypassing Instance, as a scene holding its own copy would do.
  Ref<GameObject> second(tw_->Instantiate(AlphaLoading::kTemplate));
  ASSERT_TRUE(second);
  tw_.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(AlphaLoading::Instance(), first);
}

// With the limit at 1 s, the overlay is ending at 1.1 s. Another 0.6 s covers the half second
// before removal, with no call to EndLoading.
TEST_F(LoadingOverlayTest, TimeOutEndsTheOverlayOnce) {
  AlphaLoading* a = AlphaLoading::Instance();
  a->maxTimeDestroy = 1;
  a->StartLoading();
  tw_.RunFor(1.1);
  EXPECT_TRUE(a->isEnding());
  tw_.RunFor(0.6);
  EXPECT_FALSE(AlphaLoading::HasInstance()) << "an overlay left up ends and goes by itself";
}

TEST_F(LoadingOverlayTest, MissingTemplateGivesNoOverlay) {
  // This newer world has no templates, and Instance looks there and not in the fixture's world.
  vktest::TestWorld bare;
  vktest::LogCapture log;
  EXPECT_EQ(AlphaLoading::Instance(), nullptr);
  EXPECT_EQ(SceneLoading::Instance(), nullptr);
}

TEST_F(LoadingOverlayTest, SceneOverlayStartsHiddenAndHidesAfterItsEnd) {
  SceneLoading* s = SceneLoading::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->bg->activeSelf());
  tw_.RunFor(0.25);
  EXPECT_FALSE(s->bg->activeSelf()) << "a fresh overlay hides itself 0.2 s after it is made";
  EXPECT_FALSE(s->content->activeSelf());
  s->StartLoading();
  EXPECT_TRUE(s->bg->activeSelf());
  EXPECT_EQ(s->loadingText->text(), "0%");
  tw_.RunFor(1);
  EXPECT_LE(s->progress, 99);
  s->EndLoading();
  tw_.RunFor(0.1);
  EXPECT_TRUE(s->content->activeSelf());
  // The pending hide has 0.1 s left at this point, so the 0.3 s that follow would show it if it
  // still ran.
  s->StartLoading();  // a new change within the 0.2 s
  tw_.RunFor(0.3);
  EXPECT_TRUE(s->content->activeSelf()) << "the earlier end must not hide the new change";
  EXPECT_EQ(SceneLoading::Instance(), s);
}

struct LabelCase {
  float progress, seconds;
  const char* label;
};

// The hint needs both a long wait and enough progress: 0.6 at 4 s and 0.4 at 9 s still give a
// percentage. Its countdown runs from 15: 7 s leaves 8, 20 s would leave -5 and shows 0, and 5.5 s
// leaves 9.5, shown as 10.
TEST(LoadingScreenLabelTest, PercentThenNetworkHintWithSecondsLeft) {
  const LabelCase cases[] = {
      {0.2f, 1, "20%"},
      {0.6f, 4, "60%"},
      {0.4f, 9, "40%"},
      {0.6f, 7, "Bật mạng để tải bài hát mới...8s"},
      {0.6f, 20, "Bật mạng để tải bài hát mới...0s"},
      {0.999f, 5.5f, "Bật mạng để tải bài hát mới...10s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LoadingScreen::LabelFor(c.progress, c.seconds), c.label)
        << c.progress << " at " << c.seconds;
}

TEST(LoadingScreenTest, LoadsMainAndStretchesTheFill) {
  vktest::TestWorld tw;
  // Set by the builder of Main, so it tells whether the scene was really activated, not just
  // loaded.
  bool mainBuilt = false;
  tw->RegisterScene("Main", [&] { mainBuilt = true; });
  tw->RegisterScene("Loading", [] {
    GameObject* go = ui::CreateUiObject("Loader");
    auto* screen = go->AddComponent<LoadingScreen>();
    screen->fill = ui::CreateUiObject("Fill", go->transform())->AddComponent<ui::Image>();
    screen->percentText = ui::CreateUiObject("Pct", go->transform())->AddComponent<ui::Text>();
  });
  tw->LoadSceneNow("Loading");
  auto* screen = FindObjectOfType<LoadingScreen>();
  ASSERT_NE(screen, nullptr);
  tw.Step();
  // Read anew at each call, since the fill grows between the checks.
  auto width = [screen] { return screen->fill->rectTransform()->sizeDelta().x; };
  EXPECT_FLOAT_EQ(width(), screen->minFillWidth) << "nothing loaded yet";
  ASSERT_TRUE(screen->operation());
  // Held at 90 % loaded, the fill covers nine tenths of the way from its least to its most.
  screen->operation()->allowSceneActivation = false;
  tw.Step(3);
  EXPECT_FLOAT_EQ(screen->operation()->progress, 0.9f);
  // 76.86 + 0.9 * 557.46 = 578.574.
  EXPECT_FLOAT_EQ(width(), 76.86f + 0.9f * (634.32f - 76.86f));
  EXPECT_EQ(screen->percentText->text(), "90%");
  EXPECT_FALSE(mainBuilt);
  screen->operation()->allowSceneActivation = true;
  tw.Step(600);
  EXPECT_TRUE(mainBuilt);
  EXPECT_EQ(tw->activeSceneName(), "Main");
}

}  // namespace
