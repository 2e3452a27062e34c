// The rating question: its three questions and their answers, the store page that must
// really open before the game counts as rated, and the one-in-three draw after a good result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Browser.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstants.h"
#include "game/ui/RatePopup.h"

using namespace engine;

namespace {

// Builds a rating panel by hand on a test world, with the store link and the browser opener
// replaced so that no real page opens. Both are process-wide and are put back in TearDown.
class RatePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences live in the test world's data folder, so the stored "Rated" value does not
    // reach the player's own settings.
    ASSERT_TRUE(PlayerPrefs::Open(tw_.dataDir()));
    savedLink_ = GameConstants::storeLink;
    GameConstants::storeLink = "https://store.example/app?id=vellumkeys";
    // Records each address and reports success or failure as openerWorks_ says, which lets a test
    // act out a page that does not open.
    Browser::SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return openerWorks_;
    });
    GameObject* root = ui::CreateUiObject("Screen");
    auto* show =
        dynamic_cast<RectTransform*>(ui::CreateUiObject("Show", root->transform())->transform());
    auto* hide =
        dynamic_cast<RectTransform*>(ui::CreateUiObject("Hide", root->transform())->transform());
    hide->SetAnchoredPosition({0, -4000});
    GameObject* panel = ui::CreateUiObject("RatePopup", root->transform());
    rate_ = panel->AddComponent<RatePopup>();
    rate_->showPos = show;
    rate_->hidePos = hide;
    rate_->status = ui::CreateUiObject("Status", panel->transform())->AddComponent<ui::Text>();
    // Each button gets a child text, because the question's wording is written to that label and
    // Label reads it back from there.
    for (auto* button : {&rate_->btnYes, &rate_->btnNo}) {
      GameObject* b = ui::CreateUiObject("Button", panel->transform());
      *button = b->AddComponent<ui::Button>();
      ui::CreateUiObject("Label", b->transform())->AddComponent<ui::Text>();
    }
    // The panel is hidden before its first frame, so the step below runs its start-up without the
    // question being on screen.
    rate_->hidePopup();
    tw_.Step();
  }
  void TearDown() override {
    // The opener captures this fixture, so it is removed before the fixture is destroyed.
    Browser::SetOpener({});
    GameConstants::storeLink = savedLink_;
    PlayerPrefs::Close();
  }

  std::string Label(const Ref<ui::Button>& b) const {
    return b->gameObject()->GetComponentInChildren<ui::Text>()->text();
  }

  vktest::TestWorld tw_;
  RatePopup* rate_ = nullptr;
  std::vector<std::string> opened_;
  bool openerWorks_ = true;
  std::string savedLink_;
};

TEST_F(RatePopupTest, QuestionsFollowTheAnswers) {
  struct Question {
    const char* yes;
    const char* no;
    const char* status;
  };
  const Question q1{"C\xc3\xb3 ch\xe1\xbb\xa9 <3", "Gh\xc3\xa9t v\xc3\xa3i", RatePopup::enjoy};
  const Question q2{"Ngay v\xc3\xa0 lu\xc3\xb4n", "Bi\xe1\xba\xbfn !!!", RatePopup::like};
  const Question q3{"Ok, sure", "No, thanks", RatePopup::dont_like};
  auto expectQuestion = [this](const Question& q) {
    EXPECT_EQ(Label(rate_->btnYes), q.yes);
    EXPECT_EQ(Label(rate_->btnNo), q.no);
    EXPECT_EQ(rate_->status->text(), q.status);
  };

  // Someone else's listener (the click sound) outlives the changes of question.
  int clicks = 0;
  rate_->btnYes->onClick.Add([&clicks] { ++clicks; });
  // Start-up prepares the first question without showing it.
  expectQuestion(q1);
  EXPECT_FALSE(rate_->isShow());

  // Each row is one way through the questions with its expected result. In the fourth, the page is
  // asked for once but fails to open, so pagesOpened is 1 while rated stays 0.
  struct Path {
    const char* name;
    bool firstYes;   // answer to question 1
    bool unlike;     // the third question instead of the second
    bool secondYes;  // answer to question 2 or 3
    bool openerWorks;
    int rated;
    int pagesOpened;
  } paths[] = {
      {"dislikes the game", false, false, false, true, 0, 0},
      {"likes it, not now", true, false, false, true, 0, 0},
      {"likes it and rates", true, false, true, true, 1, 1},
      {"rates but the page does not open", true, false, true, false, 0, 1},
      {"asked after a dislike, rates", true, true, true, true, 1, 1},
      {"asked after a dislike, declines", true, true, false, true, 0, 0},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    // Clearing the preferences makes each path start unrated, whatever the path before it stored.
    PlayerPrefs::DeleteAll();
    opened_.clear();
    openerWorks_ = p.openerWorks;
    rate_->ShowLikeQuestion();
    rate_->showPopup();
    expectQuestion(q1);
    (p.firstYes ? rate_->btnYes : rate_->btnNo)->Press();
    if (p.firstYes) {
      // The yes above leads to the second question; this call swaps it for the third before the
      // panel reappears.
      if (p.unlike) rate_->showUnlike();
      expectQuestion(p.unlike ? q3 : q2);
      // The new question flickers off and on again.
      EXPECT_FALSE(rate_->isShow());
      // The wait lets the panel come back on, so the second answer is given to a visible question.
      tw_.RunFor(0.3);
      EXPECT_TRUE(rate_->isShow());
      (p.secondYes ? rate_->btnYes : rate_->btnNo)->Press();
    }
    EXPECT_FALSE(rate_->isShow());
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", 0), p.rated);
    EXPECT_EQ(static_cast<int>(opened_.size()), p.pagesOpened);
    EXPECT_FALSE(tw_->quitRequested()) << "an answer never leaves the game";
  }
  // The six paths press yes 0, 1, 2, 2, 2 and 1 times, which makes 8. A lower count would mean
  // that changing the question had removed this listener too.
  EXPECT_EQ(clicks, 8) << "every yes was heard";
}

TEST_F(RatePopupTest, RandomShowAsksOnOneDrawInThree) {
  constexpr int kResults = 300;
  // The seed is set twice. The first pass counts the zeros among 300 draws, and the second lets
  // RandomShow use the same sequence, so the counts agree only if each call takes one draw.
  Random::InitState(20261230);
  int expected = 0;
  for (int i = 0; i < kResults; ++i) expected += Random::Range(0, RatePopup::showChanceRange) == 0;

  Random::InitState(20261230);
  vktest::LogCapture log;
  int shown = 0;
  for (int i = 0; i < kResults; ++i) {
    rate_->RandomShow();
    if (rate_->isShow()) {
      ++shown;
      EXPECT_EQ(rate_->status->text(), RatePopup::enjoy);
      rate_->btnNo->Press();  // "no" on the first question stores nothing: asked again later
    }
  }
  EXPECT_EQ(shown, expected);
  // With 300 results the bounds are 75 and 125, around the 100 expected from one in three.
  EXPECT_GT(shown, kResults / 4);
  EXPECT_LT(shown, kResults * 5 / 12);
  EXPECT_EQ(log.Count(" Is rate False"), kResults);
  EXPECT_EQ(PlayerPrefs::GetInt("Rated", 0), 0);
}

TEST_F(RatePopupTest, OnceRatedItOnlyLogs) {
  PlayerPrefs::SetInt("Rated", 1);
  vktest::LogCapture log;
  Random::InitState(1);
  // Thirty calls make it almost certain that at least one draw would have asked, so a panel that
  // stays hidden shows the stored answer is respected.
  for (int i = 0; i < 30; ++i) rate_->RandomShow();
  EXPECT_FALSE(rate_->isShow());
  EXPECT_EQ(log.Count(" Is rate True"), 30);
}

}  // namespace
