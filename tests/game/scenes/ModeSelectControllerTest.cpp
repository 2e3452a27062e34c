/*
 * Drives the mode screen's carousel, week panel and controller against scripted ads and recorded
 * scene loads. A start press raises the overlay and sets isStarting; about a second later the
 * routine writes the choice into the level controller, may wait for an ad's answer, and loads a
 * scene. The tests therefore stop the manual clock on either side of that second, answer the ad
 * through its stored callbacks, and compare loaded_ with the exact list of scenes.
 */
#include "game/ui/ModeSelectController.h"

#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/core/AlphaLoading.h"
#include "game/ui/SelectMode.h"
#include "game/ui/Toast.h"

namespace {

using menutest::MenuFixture;
using menutest::ScriptedAds;

class ModeSelectTest : public MenuFixture {
 protected:
  // The base set-up comes first because it registers the "Stand" scene that BuildScreen loads. The
  // level controller is made once and outlives later BuildScreen calls, so values a test wrote
  // into it carry over to the rebuilt screen.
  void SetUp() override {
    MenuFixture::SetUp();
    lc_ = MakeLevelController();
    BuildScreen();
  }

  // The screen's objects over a fresh scene, with a fresh ad script.
  void BuildScreen() {
    // A rebuild replaces the screen, and ads_, select_, week_ and controller_ are all set anew
    // below; copies taken before the call must not be used after it.
    tw_->LoadSceneNow("Stand");
    ads_ = std::make_shared<ScriptedAds>();
    engine::GameObject* root = engine::GameObject::Create("ModeSelect");
    engine::GameObject::Create("Toasts", root->transform())->AddComponent<ToastHolder>();
    select_ =
        engine::GameObject::Create("Difficulty", root->transform())->AddComponent<SelectMode>();
    // The carousel and the controller share one ad script, so its interstitial count mixes
    // requests from both.
    select_->ads = ads_;
    // The order must follow the difficulty enumeration, as the marker at a difficulty's index is
    // the one lit: normal gives "010".
    for (const char* n : {"Easy", "Normal", "Hard"})
      select_->listDifficultMode.emplace_back(engine::GameObject::Create(n, select_->transform()));
    engine::GameObject* panel = engine::GameObject::Create("WeekSelect", root->transform());
    panel->SetActive(false);
    week_ = panel->AddComponent<WeekSelect>();
    controller_ = root->AddComponent<ModeSelectController>();
    controller_->selectMode = select_;
    controller_->weekSelect = week_;
    controller_->ads = ads_;
    // The fields are filled in before this first frame, when the components start up. Clearing
    // loaded_ afterwards drops "Stand", which lets tests compare against whole lists.
    tw_.Step();
    loaded_.clear();
  }

  // Which markers are active, as a string of 0 and 1 in enumeration order.
  std::string Markers() const {
    std::string s;
    for (auto& m : select_->listDifficultMode) s += m->activeSelf() ? '1' : '0';
    return s;
  }
  bool OverlayShowing() const {
    // An overlay that is on its way out still has an instance, so its existence alone does not
    // count as showing.
    return AlphaLoading::HasInstance() && !AlphaLoading::Instance()->isEnding();
  }

  LevelController* lc_ = nullptr;
  std::shared_ptr<ScriptedAds> ads_;
  SelectMode* select_ = nullptr;
  WeekSelect* week_ = nullptr;
  ModeSelectController* controller_ = nullptr;
};

// From normal, two steps forward pass hard and wrap to easy; one step back then wraps to hard
// again. The table crosses the end of the list in both directions and checks that exactly one
// marker is lit after each step.
TEST_F(ModeSelectTest, CarouselStartsOnTheControllersDifficultyAndWraps) {
  EXPECT_EQ(select_->currentDifficultMode, DifficultMode::normal);
  EXPECT_EQ(Markers(), "010");
  struct Step {
    bool next;
    DifficultMode expected;
    const char* markers;
  } steps[] = {{true, DifficultMode::hard, "001"},  {true, DifficultMode::easy, "100"},
               {false, DifficultMode::hard, "001"}, {false, DifficultMode::normal, "010"},
               {false, DifficultMode::easy, "100"}, {false, DifficultMode::hard, "001"}};
  int asked = 0;
  for (const Step& s : steps) {
    s.next ? select_->NextMode() : select_->PreviousMode();
    EXPECT_EQ(select_->currentDifficultMode, s.expected);
    EXPECT_EQ(Markers(), s.markers);
    ++asked;
    EXPECT_EQ(ads_->interstitials, asked) << "every step offers an interstitial";
    ASSERT_EQ(ads_->isMainFlags.size(), static_cast<size_t>(asked));
    EXPECT_FALSE(ads_->isMainFlags.back());
  }
}

// The fixture's own carousel has already started on normal, so a second one is created after the
// change to hard. It needs three markers because hard lights index 2.
TEST_F(ModeSelectTest, CarouselReadsAHardDifficultyChosenEarlier) {
  lc_->gameDifficultMode = DifficultMode::hard;
  auto* other = engine::GameObject::Create("Other")->AddComponent<SelectMode>();
  for (int i = 0; i < 3; ++i)
    other->listDifficultMode.emplace_back(engine::GameObject::Create("m", other->transform()));
  tw_.Step();
  EXPECT_EQ(other->currentDifficultMode, DifficultMode::hard);
  EXPECT_TRUE(other->listDifficultMode[2]->activeSelf());
  EXPECT_FALSE(other->listDifficultMode[1]->activeSelf());
}

TEST_F(ModeSelectTest, StoryButtonOpensTheWeekPanel) {
  controller_->OnClickStoryMode();
  EXPECT_TRUE(week_->gameObject()->activeSelf());
}

TEST_F(ModeSelectTest, FreePlayCommitsTheDifficultyAfterOneSecondAndAsksForAnAdOnlyLater) {
  struct Case {
    int timesPlayed;
    bool asksAd;
  } cases[] = {{0, false}, {1, false}, {2, true}, {9, true}};
  for (const Case& c : cases) {
    // The previous case left hard in the level controller. It must be reset before the rebuild,
    // since the new carousel reads it at start-up and the single NextMode below counts on starting
    // from normal.
    lc_->gameDifficultMode = DifficultMode::normal;
    BuildScreen();
    SetTimesPlayed(c.timesPlayed);
    select_->NextMode();                     // hard
    const int before = ads_->interstitials;  // the carousel step asked once
    controller_->OnClickFreePlay();
    EXPECT_TRUE(controller_->isStarting);
    EXPECT_TRUE(OverlayShowing());
    tw_.RunFor(0.9);
    EXPECT_EQ(lc_->gameDifficultMode, DifficultMode::normal) << "not before the start runs";
    tw_.RunFor(0.2);
    EXPECT_EQ(lc_->gameDifficultMode, DifficultMode::hard);
    EXPECT_EQ(ads_->interstitials - before, c.asksAd ? 1 : 0) << c.timesPlayed;
    if (c.asksAd) {
      EXPECT_TRUE(loaded_.empty()) << "waits for the ad's answer";
      // false means that no ad was shown, so the scene loads without waiting for onClosed. With 1
      // game played no request is made; with 2 the routine stops here until it is answered.
      ads_->onResult(false);
      tw_.Step();
    }
    EXPECT_EQ(loaded_, std::vector<std::string>{"LevelSelect"}) << c.timesPlayed;
  }
}

TEST_F(ModeSelectTest, AShownInterstitialLoadsTheSceneWhenItCloses) {
  SetTimesPlayed(5);
  controller_->OnClickFreePlay();
  tw_.RunFor(1.1);
  // No carousel step was made in this test, so the count is the controller's own single request.
  ASSERT_EQ(ads_->interstitials, 1);
  ads_->onResult(true);
  tw_.Step();
  EXPECT_TRUE(loaded_.empty());
  ads_->onClosed();
  tw_.Step();
  EXPECT_EQ(loaded_, std::vector<std::string>{"LevelSelect"});
}

TEST_F(ModeSelectTest, ASecondStartWhileTheFirstRunsDoesNothing) {
  // The three presses fall in one frame and the first wins: "LevelSelect" loads, and the story
  // start's "Game" does not.
  controller_->OnClickFreePlay();
  controller_->OnClickFreePlay();
  controller_->OnClickStartStoryMode();
  tw_.RunFor(1.5);
  EXPECT_EQ(loaded_, std::vector<std::string>{"LevelSelect"});
  EXPECT_EQ(lc_->gameMode, GameMode::StoryMode) << "the story start never ran";
  EXPECT_EQ(lc_->weekScoreWeek, 0) << "StartGame was not called";

  // Once interstitials are due, a second free-play routine would ask for a second one.
  BuildScreen();
  SetTimesPlayed(5);
  controller_->OnClickFreePlay();
  // A frame passes between the presses here, so the second meets a routine already under way
  // rather than one pressed in the same frame.
  tw_.Step();
  controller_->OnClickFreePlay();
  tw_.RunFor(1.5);
  EXPECT_EQ(ads_->interstitials, 1) << "the second press started nothing";
}

// The songs belong to weeks 0, 0, 1 and 3, so the first of week 1 sits at index 2. The swap flag
// is set beforehand to show that the start clears it, and an unlock value of 1 is just enough for
// week 1.
TEST_F(ModeSelectTest, StoryStartPreparesTheShownWeekAndLoadsTheGame) {
  SetWeekUnlock(1);
  lc_->currentWeek = 1;
  lc_->isSwapCharacter = true;
  select_->PreviousMode();  // easy
  controller_->OnClickStartStoryMode();
  EXPECT_TRUE(OverlayShowing());
  tw_.RunFor(1.1);
  EXPECT_EQ(lc_->gameMode, GameMode::StoryMode);
  EXPECT_FALSE(lc_->isTryWeek);
  EXPECT_FALSE(lc_->isSwapCharacter);
  EXPECT_EQ(lc_->currentSongId, 2) << "first song of week 1";
  EXPECT_EQ(lc_->gameDifficultMode, DifficultMode::easy);
  EXPECT_EQ(loaded_, std::vector<std::string>{"Game"});
}

TEST_F(ModeSelectTest, StoryStartOfALockedWeekDoesNothing) {
  SetWeekUnlock(0);
  lc_->currentWeek = 1;
  controller_->OnClickStartStoryMode();
  EXPECT_FALSE(controller_->isStarting);
  EXPECT_FALSE(OverlayShowing());
  tw_.RunFor(1.5);
  EXPECT_TRUE(loaded_.empty());
  EXPECT_EQ(lc_->weekScoreWeek, 0);
}

// Week 2 passes the unlock check, so the start runs and finds no song after its one-second delay.
// It then has to undo what the press did: isStarting falls back and the overlay ends, or the
// screen would stay blocked.
TEST_F(ModeSelectTest, StoryStartOfAWeekWithoutSongsLetsThePlayerChooseAgain) {
  SetWeekUnlock(5);
  lc_->currentWeek = 2;  // no song in week 2
  controller_->OnClickStartStoryMode();
  tw_.RunFor(1.1);
  EXPECT_TRUE(loaded_.empty());
  EXPECT_FALSE(controller_->isStarting);
  EXPECT_FALSE(OverlayShowing()) << "the overlay is not left up for ever";
}

TEST_F(ModeSelectTest, TryingALockedWeekPlaysItAfterTheRewardedVideo) {
  engine::Analytics::Shutdown();  // opened over an earlier test's data folder
  engine::Analytics::Initialize();
  SetWeekUnlock(0);
  lc_->currentWeek = 3;
  controller_->OnClickTryWeekWithAds();
  ASSERT_EQ(ads_->rewarded, 1);
  EXPECT_FALSE(controller_->isStarting) << "nothing starts before the video";
  // The reward callback begins the same delayed start as a normal press. Week 3's only song is at
  // index 3, and the unlock value stays 0 because a try does not open the week for good.
  ads_->success();
  EXPECT_TRUE(controller_->isStarting);
  EXPECT_TRUE(OverlayShowing());
  tw_.RunFor(1.1);
  EXPECT_TRUE(lc_->isTryWeek);
  EXPECT_EQ(lc_->currentSongId, 3);
  EXPECT_EQ(loaded_, std::vector<std::string>{"Game"});
  EXPECT_EQ(LevelController::GetWeekUnlock(), 0);
  // The path is taken while analytics is open, and the file is read after the shutdown, so the
  // check does not depend on when events are written out.
  const std::string events = engine::Analytics::FilePath();
  engine::Analytics::Shutdown();
  std::ifstream in(events);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_NE(all.str().find("WeekSelect:TryWeek:3"), std::string::npos) << all.str();
}

TEST_F(ModeSelectTest, AFailedOrSkippedVideoToastsAndStaysIdle) {
  struct Case {
    bool skip;
    const char* toast;
  } cases[] = {{false, "No ads! Please try again later!"},
               {true, "You skip ads! Finish ads to unlock character!"}};
  for (const Case& c : cases) {
    lc_->currentWeek = 1;
    controller_->OnClickTryWeekWithAds();
    c.skip ? ads_->skip() : ads_->fail();
    tw_.Step(2);
    bool shown = false;
    // The toast is found by its exact text among all live texts, so one left from the first case
    // cannot satisfy the second.
    for (auto* text : engine::FindObjectsOfType<engine::ui::Text>())
      if (text->text() == c.toast) shown = true;
    EXPECT_TRUE(shown) << c.toast;
    EXPECT_FALSE(controller_->isStarting);
    tw_.RunFor(1.5);
    EXPECT_TRUE(loaded_.empty());
  }
}

}  // namespace
