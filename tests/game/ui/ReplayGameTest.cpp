// The revival screen of a lost song, on a real play session.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/HealthBar.h"
#include "game/ui/ReplayGame.h"
#include "tests/game/gameplay/PlaySessionFixture.h"

using engine::GameObject;

namespace {

// How the fake ad ends. RewardedBeforeClose gives the reward while the ad is still reported as on
// screen.
enum class Ad { Watched, Failed, Skipped, RewardedBeforeClose };

// Runs a real play session with a hand-built HUD and revival screen, and replaces the ad service
// with hooks that read the fields below. A test picks the outcome in next and then loses the song.
class ReplayGameTest : public playtest::PlaySession {
 protected:
  void Start(bool adReady) {
    // The global state keeps the run's revival count.
    GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    Begin({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}, {4.0f, 3}, {5.0f, 0}, {6.0f, 1}, {7.0f, 2}}, 120, 12);
    ASSERT_FALSE(c->sessionEnded);
    GameObject* hudObject = GameObject::Create("GameUI");
    hud = hudObject->AddComponent<GameUI>();
    hud->sound.byName = [](const std::string&) {};
    GameObject* screenObject = GameObject::Create("ReplayScreen", hudObject->transform());
    // Switched off before the component is added, so the screen and its count-down do not start
    // until the song is lost.
    screenObject->SetActive(false);
    screen = screenObject->AddComponent<ReplayGame>();
    GameObject* label = GameObject::Create("Count", screenObject->transform());
    label->AddComponent<engine::ui::Text>();
    screen->txtCountDown = label->AddComponent<TimeCountDown>();
    screen->ads.rewardedInterstitialReady = [this] { return ready; };
    screen->ads.rewardedInterstitialOnScreen = [this] { return adOnScreen; };
    // The chosen callback runs inside the request itself, so the outcome is known in the same
    // frame as the ad is asked for.
    screen->ads.showRewardedInterstitial = [this](auto success, auto fail, auto skip) {
      ++requests;
      if (next == Ad::Watched) success();
      if (next == Ad::RewardedBeforeClose) {
        adOnScreen = true;
        success();
      }
      if (next == Ad::Failed) fail();
      if (next == Ad::Skipped) skip();
    };
    ready = adReady;
    hud->gReplayScreen = screenObject;
    c->gameUI = hud;
    UntilPlaying();
  }
  void Lose() {
    c->healthBar->Decrease(1000);
    // The step lets the loss be handled before a test looks at the screen or the game state.
    world.Step();
  }
  bool shown() const { return screen->gameObject()->activeSelf(); }
  // Steps until a box not seen before reaches the tap line; music time minus its note's time.
  float NextArrivalOffset() {
    // The limit of 1200 steps keeps a run in which no box arrives from looping for ever.
    for (int i = 0; i < 1200; ++i) {
      for (BoxBase* b : Boxes()) {
        // Boxes come down towards the tap line, so a larger y has not arrived yet. Those already
        // counted are skipped, and so are boxes without notes, whose front() must not be read.
        if (arrived.count(b->boxID) || b->listNotes.empty() || b->y() > c->tapLineY()) continue;
        arrived.insert(b->boxID);
        return c->musicController->GetCurrentTimePlay() - b->listNotes.front().startTime;
      }
      world.Step();
    }
    // This marks the test as failed without leaving the function, so a value still has to be
    // returned.
    ADD_FAILURE() << "no box reached the line";
    return 0;
  }
  std::set<int> arrived;

  GameUI* hud = nullptr;
  ReplayGame* screen = nullptr;
  bool ready = true;
  bool adOnScreen = false;
  Ad next = Ad::Watched;
  int requests = 0;
};

TEST_F(ReplayGameTest, WithNoAdReadyTheGameIsOverAtOnceAndNoAdIsAsked) {
  Start(false);
  Lose();
  EXPECT_FALSE(shown());
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  EXPECT_TRUE(c->sessionEnded);
  world.RunFor(5);
  EXPECT_EQ(requests, 0);
}

TEST_F(ReplayGameTest, SkipDuringTheCountDownEndsTheGameAndNoAdPlays) {
  Start(true);
  Lose();
  ASSERT_TRUE(shown());
  world.RunFor(1);
  screen->Skip();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(c->sessionEnded);
  world.RunFor(5);
  EXPECT_EQ(requests, 0);
}

TEST_F(ReplayGameTest, HidingTheScreenAnotherWayStopsItsCountDown) {
  Start(true);
  Lose();
  ASSERT_TRUE(shown());
  screen->gameObject()->SetActive(false);
  // The count-down sits on the label, which is now outside the inactive screen and could run
  // again. It must have been stopped, not merely paused.
  screen->txtCountDown->transform()->SetParent(nullptr);  // its label lives on elsewhere
  world.RunFor(6);
  EXPECT_EQ(requests, 0);
}

class ReplayGameAdTest : public ReplayGameTest, public ::testing::WithParamInterface<Ad> {};

TEST_P(ReplayGameAdTest, AFailedOrSkippedAdEndsTheGame) {
  Start(true);
  next = GetParam();
  Lose();
  // The count-down ends between 3 and 5 seconds after the loss: no request after the first wait,
  // exactly one after the second.
  world.RunFor(3.0);
  EXPECT_EQ(requests, 0) << "still counting";
  world.RunFor(2.0);
  EXPECT_EQ(requests, 1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  EXPECT_TRUE(c->sessionEnded);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReplayGameAdTest, ::testing::Values(Ad::Failed, Ad::Skipped));

TEST_F(ReplayGameTest, EachWatchedAdRevivesTheSameRunWithItsScoreAndFullHealth) {
  Start(true);
  next = Ad::Watched;
  for (int life = 1; life <= 3; ++life) {
    SCOPED_TRACE(life);
    // The score differs in each life, 100, 200 and 300, so a value reset or left over from an
    // earlier life would be noticed.
    c->score = 100 * life;
    Lose();
    ASSERT_TRUE(shown());
    world.RunFor(4.5);
    EXPECT_EQ(requests, life);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(c->sessionEnded);
    ASSERT_TRUE(GameStatic::ins);
    EXPECT_EQ(GameStatic::ins->numberRevival, life);
    EXPECT_EQ(c->healthBar->health, GameConstants::maxHealth);
    UntilPlaying();
    EXPECT_EQ(c->score, 100 * life) << "the run goes on with its points";
  }
  c->replay();
  EXPECT_EQ(GameStatic::ins->numberRevival, 0) << "a replay starts the count again";
}

TEST_F(ReplayGameTest, AfterARevivalTheNextBoxStillArrivesOnItsBeat) {
  Start(true);
  next = Ad::Watched;
  // The offset before the loss serves as the reference. After the revival a later box must reach
  // the line with the same offset to within 0.05 s, or board and music have drifted apart.
  const float before = NextArrivalOffset();
  Lose();
  world.RunFor(4.5);
  ASSERT_EQ(requests, 1);
  UntilPlaying();
  const float after = NextArrivalOffset();
  EXPECT_NEAR(after, before, 0.05f) << "boxes and music resume together";
}

TEST_F(ReplayGameTest, ARewardThatComesBeforeTheAdClosesRevivesOnlyOnceItHasClosed) {
  Start(true);
  next = Ad::RewardedBeforeClose;
  world.RunFor(2.0);  // the music has joined
  Lose();
  world.RunFor(4.5);
  ASSERT_EQ(requests, 1);
  ASSERT_TRUE(adOnScreen);
  // Board position and music time are noted while the ad is up, then compared after 8 more seconds
  // to show that both stood still although the reward had already come.
  const float board = c->boardY();
  const double music = c->musicController->GetCurrentTimePlay();
  world.RunFor(8.0);
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER) << "nothing plays behind the ad";
  EXPECT_FLOAT_EQ(c->boardY(), board);
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  EXPECT_DOUBLE_EQ(c->musicController->GetCurrentTimePlay(), music);
  EXPECT_FALSE(c->sessionEnded);

  // Only this flag changes, so it is the closing of the ad that lets the revival go ahead.
  adOnScreen = false;
  UntilPlaying();
  EXPECT_EQ(c->healthBar->health, GameConstants::maxHealth);
  EXPECT_TRUE(c->musicController->isMusicPlaying());
}

}  // namespace
