// The classic list's result screen and revival offer, and the best-score label.
#include <gtest/gtest.h>

#include "EmptySongCatalogue.h"
#include "UiMotionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HighScore.h"
#include "game/ui/GameResult.h"

using engine::GameObject;
using engine::ui::Text;

namespace {

// Counts the unlock checks. It is a component so that it can live on the GameStatic object, and an
// ISongUnlockScreen so that it can be assigned as mainUI.
struct UnlockScreen : engine::Component, ISongUnlockScreen {
  int checks = 0;
  void SetUnlockSongID(const std::string&) override {}
  void checkAndShowUnlockSong() override { ++checks; }
};

class GameResultTest : public vktest::UiMotionTest {
 protected:
  // Builds the whole result screen by hand, giving GameResult the references that a scene would
  // otherwise supply.
  void SetUp() override {
    UiMotionTest::SetUp();
    // Stored values go into the test world's own data folder, and TearDown closes the store again.
    engine::PlayerPrefs::Open(tw_.dataDir());
    GameObject* statics = GameObject::Create("GameStatic");
    // Kept inactive until the catalogue and mainUI are assigned, so that code run on activation
    // finds both.
    statics->SetActive(false);
    auto* gs = statics->AddComponent<GameStatic>();
    gs->catalogue = std::make_shared<EmptySongCatalogue>();
    unlock = statics->AddComponent<UnlockScreen>();
    gs->mainUI = unlock;
    statics->SetActive(true);

    GameObject* root = GameObject::Create("GameResult");
    result = root->AddComponent<GameResult>();
    // Both helpers parent the new object to the GameResult root; this one returns the Text on it
    // instead of the object.
    auto label = [root](const char* n) {
      return GameObject::Create(n, root->transform())->AddComponent<Text>();
    };
    auto object = [root](const char* n) { return GameObject::Create(n, root->transform()); };
    result->resultScreen = object("Result");
    // The result screen and the revival dialog start hidden, so a test that finds one shown knows
    // that a call or a timer opened it.
    result->resultScreen->SetActive(false);
    result->songNameText = label("Name");
    result->currentScoreText = label("Score");
    result->highScoreText = label("Best");
    result->speedText = label("Speed");
    result->star1 = object("Star1");
    result->star2 = object("Star2");
    result->star3 = object("Star3");
    result->effectStar = {object("Fx1"), object("Fx2"), object("Fx3")};
    result->revivalDialog = object("Revival");
    result->revivalDialog->SetActive(false);
    result->timeImage = object("Timer")->AddComponent<engine::ui::Image>();
    result->dialogStar1 = object("DStar1");
    result->dialogStar2 = object("DStar2");
    result->dialogStar3 = object("DStar3");
    result->dialogCurrentScoreText = label("DScore");
    result->dialogHighScoreText = label("DBest");
    GameObject* rank = object("Rank");
    rank->AddComponent<Text>();
    result->rankTextRunning = rank->AddComponent<NumberRunning>();
    result->rankTextRunning->text = rank->GetComponent<Text>();
    GameObject* count = object("Count");
    count->AddComponent<Text>();
    result->timeRemainCountDown = count->AddComponent<TimeCountDown>();
    // Records star numbers in the order their sounds are asked for, instead of playing anything.
    result->starSound = [this](int n) { sounds.push_back(n); };
    // One frame lets the new components start before a test calls them.
    tw_.Step();
  }
  void TearDown() override {
    // The time scale is global and one test sets it to 0; left there, it would stop game time for
    // later tests.
    engine::Time::SetTimeScale(1);
    UiMotionTest::TearDown();
    engine::PlayerPrefs::Close();
  }
  std::vector<bool> stars() const {
    return {result->star1->activeSelf(), result->star2->activeSelf(), result->star3->activeSelf()};
  }

  GameResult* result = nullptr;
  UnlockScreen* unlock = nullptr;
  std::vector<int> sounds;
};

TEST_F(GameResultTest, StarsPopInHalfASecondApartWithTheirSounds) {
  struct Case {
    int stars;
    std::vector<bool> effects;
  } cases[] = {{0, {false, false, false}},
               {1, {true, false, false}},
               {2, {true, true, false}},
               {3, {true, true, true}}};
  for (const auto& c : cases) {
    // The recorder is shared by the rows, so the sounds of the previous row are dropped first.
    sounds.clear();
    result->showGameResult("Song", 10, 20, c.stars, 10);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(result->effectStar[i]->activeSelf(), c.effects[i]) << c.stars;
    // Stars left on by the previous row must be off again as soon as the new result is shown.
    EXPECT_EQ(stars(), (std::vector<bool>{false, false, false})) << c.stars;
    for (int step = 1; step <= 3; ++step) {
      Run(0.5f);
      std::vector<bool> expected;
      // With 2 stars the three rounds expect one star, two stars, then still two: a star is on
      // once its turn has come and it was earned.
      for (int i = 1; i <= 3; ++i) expected.push_back(i <= step && i <= c.stars);
      EXPECT_EQ(stars(), expected) << c.stars << " stars at " << step * 0.5f << " s";
    }
    std::vector<int> expectedSounds;
    for (int i = 1; i <= c.stars; ++i) expectedSounds.push_back(i);
    EXPECT_EQ(sounds, expectedSounds) << c.stars;
    // Lets the pop of a third star, which starts at 1.5 s, settle at full scale before the scales
    // are read.
    Run(0.3f);
    GameObject* shown[] = {result->star1.get(), result->star2.get(), result->star3.get()};
    for (int i = 0; i < c.stars; ++i) {
      EXPECT_FLOAT_EQ(shown[i]->transform()->localScale().x, 1.0f) << c.stars;
    }
    result->hideGameResult();
  }
}

// The star sequence may depend neither on game time, which stands still at scale 0, nor on the
// result screen being active. Two stars need 1.0 s, so 1.1 s is enough for both.
TEST_F(GameResultTest, StarsComeEvenWhenTheGameIsStoppedOrTheScreenHidden) {
  engine::Time::SetTimeScale(0);
  result->showGameResult("Song", 10, 20, 2, 10);
  result->hideGameResult();
  Run(1.1f);
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(sounds, (std::vector<int>{1, 2}));
}

TEST_F(GameResultTest, ResultTextsAndSpeed) {
  struct Case {
    float speed;
    const char* text;
  } cases[] = {
      {15, "Tốc độ: x1.5"}, {10, "Tốc độ: x1"}, {0, "Tốc độ: x0"}, {12.5f, "Tốc độ: x1.25"}};
  // The speed is shown divided by ten with no trailing zeros: 12.5 gives 1.25 and 10 gives a plain
  // 1.
  for (const auto& c : cases) {
    result->showGameResult("My Song", 1234, 5678, 1, c.speed);
    EXPECT_EQ(result->speedText->text(), c.text);
  }
  EXPECT_TRUE(result->isShowGameResult());
  EXPECT_EQ(result->songNameText->text(), "My Song");
  EXPECT_EQ(result->currentScoreText->text(), "1234");
  EXPECT_EQ(result->highScoreText->text(), "Điểm cao: 5678");
  // A result shown with arguments puts this placeholder in the rank text.
  EXPECT_EQ(result->rankTextRunning->text->text(), "...");
}

TEST_F(GameResultTest, RevivalOfferShowsTheValuesAndItsTimerEmptiesInGameTime) {
  result->showRevivalDialog("Kept", 321, 999, 2, 15);
  EXPECT_TRUE(result->isShowRevivalDialog());
  EXPECT_EQ(result->dialogCurrentScoreText->text(), "Điểm: 321");
  EXPECT_EQ(result->dialogHighScoreText->text(), "Điểm cao: 999");
  EXPECT_TRUE(result->dialogStar1->activeSelf());
  EXPECT_TRUE(result->dialogStar2->activeSelf());
  EXPECT_FALSE(result->dialogStar3->activeSelf());
  EXPECT_FLOAT_EQ(result->timeImage->fillAmount(), 1);
  Run(10);
  // Half full after 10 s and empty by 20.1 s, so the offer lasts 20 s.
  EXPECT_NEAR(result->timeImage->fillAmount(), 0.5f, 0.02f);
  Run(10.1f);
  EXPECT_NEAR(result->timeImage->fillAmount(), 0.0f, 0.01f);
}

TEST_F(GameResultTest, TimeOutShowsTheKeptValuesWithoutTheRankPlaceholder) {
  // A marker text: the time-out path must leave it alone, whereas a result shown with arguments
  // would replace it with dots.
  result->rankTextRunning->setText("rank");
  result->showRevivalDialog("Kept", 321, 999, 2, 15);
  // Covers the 20 s offer plus the two stars that follow it 0.5 and 1.0 s later.
  Run(22);
  EXPECT_FALSE(result->isShowRevivalDialog());
  ASSERT_TRUE(result->isShowGameResult());
  EXPECT_EQ(result->songNameText->text(), "Kept");
  EXPECT_EQ(result->currentScoreText->text(), "321");
  EXPECT_EQ(result->highScoreText->text(), "Điểm cao: 999");
  EXPECT_EQ(result->speedText->text(), "Tốc độ: x1.5");
  EXPECT_EQ(result->rankTextRunning->text->text(), "rank");
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));
}

TEST_F(GameResultTest, AHiddenOfferNeverTimesOutIntoAResult) {
  result->showRevivalDialog("Kept", 321, 999, 2, 15);
  Run(5);
  result->hideRevivalDialog();
  // Takes the total to 30 s, well past the 20 s limit, so a countdown still running after the hide
  // would have opened the result.
  Run(25);
  EXPECT_FALSE(result->isShowGameResult());
  // A result that was shown and hidden again would still have left a count here.
  EXPECT_EQ(unlock->checks, 0);
}

TEST_F(GameResultTest, ResultWithArgumentsLeavesTheKeptValuesForALaterResult) {
  result->showRevivalDialog("Kept", 321, 999, 3, 15);
  result->hideRevivalDialog();
  result->showGameResult("Other", 1, 2, 1, 10);
  EXPECT_EQ(result->songNameText->text(), "Other");
  // The form without arguments reads the values kept by the revival offer, not those of the result
  // shown in between.
  result->showGameResult();
  EXPECT_EQ(result->songNameText->text(), "Kept");
  EXPECT_EQ(result->currentScoreText->text(), "321");
  // Stars are the exception: the offer was given 3, but numStar holds the 1 from the last result
  // shown.
  EXPECT_EQ(result->numStar, 1) << "the stars of the last result stay";
}

// Both forms of showGameResult schedule the check: none at 0.9 s, one at 1.1 s, and a second one
// after the call without arguments.
TEST_F(GameResultTest, EachShowRunsTheUnlockCheckOneSecondLater) {
  result->showGameResult("Song", 1, 1, 0, 10);
  Run(0.9f);
  EXPECT_EQ(unlock->checks, 0);
  Run(0.2f);
  EXPECT_EQ(unlock->checks, 1);
  result->showGameResult();
  Run(1.1f);
  EXPECT_EQ(unlock->checks, 2);
}

TEST_F(GameResultTest, AdOutcomesOfTheRevivalOffer) {
  GameObject* session = GameObject::Create("GameController");
  session->SetActive(false);
  auto* gc = session->AddComponent<GameController>();
  // Set while the session object is inactive, so the controller already has it when it wakes.
  gc->loadScenesOnLeave = false;
  session->SetActive(true);
  GameStatic::ins->gameController = gc;
  tw_.Step();
  int reloads = 0;
  // Stands in for the play scene and counts how often it is loaded.
  tw_->RegisterScene("Game", [&reloads] { ++reloads; });

  enum class Outcome { Success, Fail, Skip };
  // A failed ad swaps the offer for the result only when the game is over and no result is up yet;
  // in the other failing rows, and on a skip, the offer stays open. Success must remain the last
  // row, because the loop ends there and its two expected flags are not compared.
  struct Case {
    Outcome outcome;
    PlayState state;
    bool resultShownBefore;
    bool resultAfter, dialogAfter;
  } cases[] = {
      {Outcome::Fail, PlayState::GAME_OVER, false, true, false},
      {Outcome::Fail, PlayState::PLAYING, false, false, true},
      {Outcome::Fail, PlayState::GAME_OVER, true, true, true},
      {Outcome::Skip, PlayState::GAME_OVER, false, false, true},
      {Outcome::Success, PlayState::GAME_OVER, false, false, true},
  };
  for (const auto& c : cases) {
    reloads = 0;
    result->hideGameResult();
    // Switched on directly rather than through showGameResult, so the row starts with a visible
    // result but no new star or unlock timers.
    if (c.resultShownBefore) result->resultScreen->SetActive(true);
    gc->gameState = c.state;
    result->ads.showRewarded = [&c](auto success, auto fail, auto skip) {
      if (c.outcome == Outcome::Success) success();
      if (c.outcome == Outcome::Fail) fail();
      if (c.outcome == Outcome::Skip && skip) skip();
    };
    result->showRevivalDialog("Song", 5, 6, 1, 10);
    result->showAdsRewardToRevival();
    tw_.Step(2);
    if (c.outcome == Outcome::Success) {
      EXPECT_EQ(reloads, 1) << "a watched ad reloads the play scene";
      break;  // the scene, and this screen with it, was replaced
    }
    EXPECT_EQ(result->isShowGameResult(), c.resultAfter) << static_cast<int>(c.outcome);
    EXPECT_EQ(result->isShowRevivalDialog(), c.dialogAfter) << static_cast<int>(c.outcome);
    EXPECT_EQ(reloads, 0) << static_cast<int>(c.outcome);
    // Closes the offer for the rows that leave it open, so the next one starts without it.
    result->hideRevivalDialog();
  }
}

TEST_F(GameResultTest, NoAdServiceFailsTheRequestAtOnce) {
  GameObject* session = GameObject::Create("GameController");
  auto* gc = session->AddComponent<GameController>();
  gc->loadScenesOnLeave = false;
  GameStatic::ins->gameController = gc;
  tw_.Step();
  gc->gameState = PlayState::GAME_OVER;
  result->showRevivalDialog("Song", 5, 6, 1, 10);
  result->showAdsRewardToRevival();
  // Read without stepping a frame: with showRewarded left as it was, the failure arrives inside
  // the call and, the game being over, opens the result.
  EXPECT_TRUE(result->isShowGameResult());
}

TEST_F(GameResultTest, HighScoreLabelShowsTheStoredBestOrHides) {
  struct Case {
    const char* key;
    int stored;  // -1: nothing stored
    bool visible;
    const char* text;
  } cases[] = {{"song-a", 1234567, true, "Highscore: 1,234,567"},
               {"week-2", 5, true, "Highscore: 5"},
               {"song-b", 0, false, "Highscore: 0"},
               {"song-c", -1, false, "Highscore: 0"}};
  GameObject* o = GameObject::Create("HighScore");
  // Here the Text sits on a child of the HighScore object; the next test puts it on the object
  // itself, and both have to be found.
  auto* label = GameObject::Create("Label", o->transform())->AddComponent<Text>();
  auto* hs = o->AddComponent<HighScore>();
  for (const auto& c : cases) {
    // A row of -1 saves nothing, which must look the same as a stored 0: the text is still
    // written, but the object hides.
    if (c.stored >= 0) GameStatic::saveHighScore(c.key, c.stored);
    // An earlier row may have hidden the object, so it is shown again to make the visibility
    // belong to this row.
    o->SetActive(true);
    hs->RefreshInfo(c.key);
    EXPECT_EQ(o->activeSelf(), c.visible) << c.key;
    EXPECT_EQ(label->text(), c.text) << c.key;
    EXPECT_EQ(hs->id, c.key);
  }
  // The week key as the week panel builds it.
  GameStatic::saveHighScore("week-7", 77);
  // The stored name is the id behind a fixed prefix, so data already saved depends on both parts
  // staying the same.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("high_score_week-7", 0), 77);
}

TEST_F(GameResultTest, HighScoreRefreshesFromItsOwnIdWhenItStarts) {
  GameStatic::saveHighScore("song-x", 42);
  GameObject* o = GameObject::Create("HighScore");
  // Inactive until the id is set. No RefreshInfo call follows, so the text must come from the
  // component's own start.
  o->SetActive(false);
  o->AddComponent<Text>();
  o->AddComponent<HighScore>()->id = "song-x";
  o->SetActive(true);
  tw_.Step();
  EXPECT_EQ(o->GetComponent<Text>()->text(), "Highscore: 42");
}

}  // namespace
