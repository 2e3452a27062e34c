#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "GameUiFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/ui/NumberRunning.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/TabHeader.h"
#include "game/ui/TimeCountDown.h"

using namespace engine;

namespace {

class CountersTest : public GameUiFixture {
 protected:
  template <typename T>
  T* MakeLabelled(const std::string& name) {
    GameObject* go = ui::CreateUiObject(name);
    label = go->AddComponent<ui::Text>();
    return go->AddComponent<T>();
  }
  // Every label text written from now on, one per frame that changed it.
  std::vector<std::string> Labels(int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      tw_.Step();
      if (out.empty() || out.back() != label->text()) out.push_back(label->text());
    }
    return out;
  }
  ui::Text* label = nullptr;
};

TEST_F(CountersTest, SmallRunStepsByOneAndEndsOnTheTarget) {
  auto* n = MakeLabelled<NumberRunning>("Score");
  tw_.Step();
  int done = 0;
  n->startRun(0, 3, 0.5f, [&] { ++done; });
  EXPECT_EQ(n->step, 1);
  EXPECT_EQ(Labels(5), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(n->isRunning);
}

struct RunCase {
  const char* name;
  double from, to;
  float duration;
  const char* prefix;
  bool dots;
  const char* last;
};

TEST_F(CountersTest, RunsLandExactlyOnTheirTarget) {
  const RunCase cases[] = {
      {"up in big steps", 0, 12345, 0.5f, "", true, "12,345"},
      {"down", 500, 7, 0.25f, "x", false, "x7"},
      {"fractional target", 0, 2.5, 0.1f, "", false, "2.5"},
  };
  for (const auto& c : cases) {
    auto* n = MakeLabelled<NumberRunning>(c.name);
    tw_.Step();
    n->isDotFormat = c.dots;
    n->setPrefix(c.prefix);
    int done = 0;
    n->startRun(c.from, c.to, c.duration, [&] { ++done; });
    tw_.RunFor(c.duration + 0.5);
    EXPECT_EQ(label->text(), c.last) << c.name;
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_DOUBLE_EQ(n->numFrom, c.to) << c.name;
  }
}

TEST_F(CountersTest, EqualEndsReportOnceAtOnce) {
  auto* n = MakeLabelled<NumberRunning>("Same");
  tw_.Step();
  int done = 0;
  n->setSuffic(" pts");
  n->startRun(10, 10, 1, [&] { ++done; });
  EXPECT_EQ(done, 1);
  tw_.Step();
  EXPECT_EQ(label->text(), "10 pts");
  EXPECT_FALSE(n->isRunning);
  tw_.Step(10);
  EXPECT_EQ(done, 1);
}

TEST_F(CountersTest, ZeroOrNegativeDurationJumpsToTheTarget) {
  for (float duration : {0.0f, -2.0f}) {
    auto* n = MakeLabelled<NumberRunning>("Jump");
    tw_.Step();
    int done = 0;
    n->startRun(0, 1000, duration, [&] { ++done; });
    EXPECT_EQ(label->text(), "1000") << duration;
    EXPECT_EQ(done, 1) << duration;
    tw_.Step(5);
    EXPECT_EQ(done, 1) << duration;
    EXPECT_FALSE(n->isRunning);
  }
}

TEST_F(CountersTest, CountDownReportsEachSecondThenFinishes) {
  auto* t = MakeLabelled<TimeCountDown>("Timer");
  t->prefixTxt = "Wait ";
  t->endTxt = "s";
  tw_.Step();
  std::vector<int> seconds;
  std::vector<double> when;
  std::vector<double> finished;
  t->StartRun(
      5,
      [&](bool ok) {
        EXPECT_TRUE(ok);
        finished.push_back(tw_->time().realtimeSinceStartup);
      },
      [&](int s) {
        seconds.push_back(s);
        when.push_back(tw_->time().realtimeSinceStartup);
      });
  double start = tw_->time().realtimeSinceStartup;
  EXPECT_EQ(label->text(), "Wait 5s");
  Time::SetTimeScale(0);  // real time: paused games keep counting
  tw_.Step(60 * 8);
  Time::SetTimeScale(1);
  EXPECT_EQ(seconds, (std::vector<int>{4, 3, 2, 1, 0}));
  ASSERT_EQ(when.size(), 5u) << "one tick a second";
  // About once a second: a tick may land a frame late each time.
  for (size_t i = 0; i < when.size(); ++i)
    EXPECT_NEAR(when[i] - start, i + 1.0, (i + 1) / 60.0 + 0.01);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_GT(finished[0], when.back());
  EXPECT_EQ(label->text(), "Wait 0s");
  EXPECT_FALSE(t->isRunning);
}

TEST_F(CountersTest, CountDownNeverShowsANegativeSecond) {
  auto* t = MakeLabelled<TimeCountDown>("Timer");
  t->isTimeFormat = true;
  tw_.Step();
  std::vector<int> seconds;
  t->StartRun(1, nullptr, [&](int s) { seconds.push_back(s); });
  EXPECT_EQ(label->text(), "1sec");
  // One long frame throws the time well below zero.
  tw_->clock().NextFrameSeconds();
  static_cast<ManualClock&>(tw_->clock()).SetStep(2.5);
  tw_.Step();
  static_cast<ManualClock&>(tw_->clock()).SetStep(1.0 / 60);
  EXPECT_EQ(label->text(), "0sec");
  EXPECT_EQ(t->GetTime(), -1);
  for (int s : seconds) EXPECT_GE(s, 0);
  EXPECT_EQ(seconds, std::vector<int>{0});
  EXPECT_EQ(TimeCountDown::ShownSecond(-3.2f), 0);
}

TEST_F(CountersTest, CountDownFromTheLayoutStartsByItself) {
  GameObject* go = ui::CreateUiObject("Timer");
  label = go->AddComponent<ui::Text>();
  auto* t = go->AddComponent<TimeCountDown>();
  t->time = 3.7f;
  tw_.Step();
  EXPECT_TRUE(t->isRunning);
  EXPECT_EQ(label->text(), "3");
  t->Stop();
  tw_.RunFor(2);
  EXPECT_EQ(label->text(), "3");
}

struct BarCase {
  float value, width;
};

TEST_F(CountersTest, ProgressBarWidthIsClampedBetweenMinimumAndFull) {
  const BarCase cases[] = {{0, 60}, {0.01f, 60}, {0.5f, 540}, {1, 1080}, {2.5f, 1080}, {-1, 60}};
  GameObject* go = ui::CreateUiObject("Bar");
  auto* bar = go->AddComponent<ProgressBar>();
  bar->progressBar = dynamic_cast<RectTransform*>(go->transform());
  tw_.Step();
  EXPECT_EQ(bar->progressBar->pivot(), Vec2(0, 0.5f));
  for (const auto& c : cases) {
    bar->UpdateProgressStar(c.value, false);
    EXPECT_FLOAT_EQ(bar->progressBar->sizeDelta().x, c.width) << c.value;
    EXPECT_FLOAT_EQ(bar->progressBar->sizeDelta().y, 100) << "height unchanged";
  }
  bar->UpdateProgressStar(0.25f, true);
  tw_.RunFor(1);
  float mid = bar->progressBar->sizeDelta().x;  // on the way from 60
  EXPECT_GT(mid, 60);
  EXPECT_LT(mid, 270);
  tw_.RunFor(1.1);
  EXPECT_FLOAT_EQ(bar->progressBar->sizeDelta().x, 270);
}

TEST_F(CountersTest, RememberedBarRestoresItsValueUnderItsName) {
  ASSERT_TRUE(PlayerPrefs::Open(tw_.dataDir()));
  {
    GameObject* go = ui::CreateUiObject("StarBar");
    auto* bar = go->AddComponent<ProgressBar>();
    bar->progressBar = dynamic_cast<RectTransform*>(go->transform());
    bar->isSaveLastValue = true;
    tw_.Step();
    bar->UpdateProgressStar(0.5f, false);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("StarBar", -1), 0.5f);
  }
  GameObject* go = ui::CreateUiObject("StarBar");
  auto* bar = go->AddComponent<ProgressBar>();
  bar->progressBar = dynamic_cast<RectTransform*>(go->transform());
  bar->isSaveLastValue = true;
  tw_.Step();
  EXPECT_FLOAT_EQ(bar->currentValue, 0.5f);
  EXPECT_FLOAT_EQ(bar->progressBar->sizeDelta().x, 540);
  PlayerPrefs::Close();
}

TEST_F(CountersTest, TabHeaderSwapsLooksAndColoursItsLabel) {
  GameObject* go = ui::CreateUiObject("Tab");
  auto* tab = go->AddComponent<TabHeader>();
  tab->objActive = ui::CreateUiObject("On", go->transform());
  tab->objInActive = ui::CreateUiObject("Off", go->transform());
  tab->active = true;
  tw_.Step();
  EXPECT_TRUE(tab->objActive->activeSelf());
  EXPECT_FALSE(tab->objInActive->activeSelf());
  tab->setActive(false);  // no label: only the looks change
  EXPECT_FALSE(tab->objActive->activeSelf());
  EXPECT_TRUE(tab->objInActive->activeSelf());
  tab->text = ui::CreateUiObject("Label", go->transform())->AddComponent<ui::Text>();
  tab->setActive(true);
  EXPECT_EQ(tab->text->color, GameConstants::mainColour);
  tab->setActive(false);
  EXPECT_EQ(tab->text->color, Color::White());
}

}  // namespace

TEST_F(CountersTest, PlayCountersSaturateAtTheLargestInt) {
  for (auto [stored, after] :
       {std::pair{INT_MAX - 1, INT_MAX}, std::pair{INT_MAX, INT_MAX}, std::pair{-5, 1}}) {
    PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, stored);
    EXPECT_EQ(PlayCounters::Increment(PlayCounters::kTimesPlayedGame), after) << stored;
    EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), after);
  }
}
