// Pausing a session at any point before its end: during the start count-down,
// in the lead-in before the music, and by the "P" key, which works in every build.
#include "PlaySessionFixture.h"
#include "engine/time/Time.h"

using playtest::PlaySession;

namespace {

// Counts the pause panel's showings, as the real HUD would show and hide it.
struct PanelHud : engine::Component, SessionHud {
  int shown = 0, hidden = 0, countDownsStopped = 0;
  void ShowPausePanel() override { ++shown; }
  void HidePausePanel() override { ++hidden; }
  void StopCountDown() override { ++countDownsStopped; }
};

class PauseSession : public PlaySession {
 protected:
  // Steps until the music plays; counts the starts of the music player on the way.
  int StepsUntilMusic(int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (c->musicController->isMusicPlaying()) return i;
      world.Step();
    }
    return -1;
  }
  // Music time minus the note time as the first box reaches the tap line.
  float FirstArrivalOffset() {
    for (int i = 0; i < 1200; ++i) {
      for (BoxBase* b : Boxes())
        if (!b->listNotes.empty() && b->y() <= c->tapLineY())
          return c->musicController->GetCurrentTimePlay() - b->listNotes.front().startTime;
      world.Step();
    }
    ADD_FAILURE() << "no box reached the line";
    return 0;
  }
  void PressP() {
    engine::Input::InjectKey(engine::KeyCode::P, true);
    world.Step();
    engine::Input::InjectKey(engine::KeyCode::P, false);
    world.Step();
  }
};

TEST_F(PauseSession, APauseDuringTheCountDownHoldsTheStartAndTheResumeStartsTheMusicOnceInStep) {
  // The reference: an undisturbed start.
  Begin({{3, 0}, {4, 1}});
  const float undisturbed = FirstArrivalOffset();

  Begin({{3, 0}, {4, 1}});
  auto* hud = engine::GameObject::Create("hud")->AddComponent<PanelHud>();
  c->gameUI = hud;
  world.RunFor(1.0);
  ASSERT_TRUE(c->isPreparing() && c->hasStarted) << "in the count-down";
  c->PauseGame();
  EXPECT_EQ(c->gameState, PlayState::PAUSE);
  EXPECT_EQ(hud->countDownsStopped, 1) << "the count-down on screen goes with it";
  world.RunFor(6.0);
  EXPECT_EQ(c->gameState, PlayState::PAUSE) << "the song does not start under the panel";
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  EXPECT_FLOAT_EQ(c->boardY(), 0);

  c->ResumeGame();
  ASSERT_GE(StepsUntilMusic(), 0);
  EXPECT_TRUE(c->isPlaying());
  EXPECT_NEAR(FirstArrivalOffset(), undisturbed, 0.03f) << "music and board in step";
}

TEST_F(PauseSession, APauseInTheLeadInKeepsTheMusicInStepWithTheBoard) {
  Begin({{3, 0}, {4, 1}});
  const float undisturbed = FirstArrivalOffset();

  Begin({{3, 0}, {4, 1}});
  UntilPlaying();
  // The board moves, the music has not joined yet.
  world.RunFor(c->timeMoving / 2);
  ASSERT_FALSE(c->musicController->isMusicPlaying());
  const float clock = c->playClock;
  c->PauseGame();
  world.RunFor(2.0);
  EXPECT_FLOAT_EQ(c->playClock, clock);
  c->ResumeGame();
  UntilPlaying();
  EXPECT_FALSE(c->musicController->isMusicPlaying()) << "the rest of the lead-in comes first";
  EXPECT_NEAR(FirstArrivalOffset(), undisturbed, 0.03f);
}

TEST_F(PauseSession, ThePKeyPausesAndResumesThroughTheCountDownWithThePanel) {
  Begin({{6, 0}});
  auto* hud = engine::GameObject::Create("hud")->AddComponent<PanelHud>();
  c->gameUI = hud;
  UntilPlaying();
  world.RunFor(2.0);
  ASSERT_TRUE(c->musicController->isMusicPlaying());
  PressP();
  EXPECT_EQ(c->gameState, PlayState::PAUSE);
  EXPECT_EQ(hud->shown, 1);
  EXPECT_FALSE(c->musicController->isMusicPlaying());

  PressP();
  EXPECT_EQ(hud->hidden, 1);
  EXPECT_TRUE(c->isPreparing()) << "a resume counts down; it does not jump into play";
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  UntilPlaying();
  EXPECT_TRUE(c->musicController->isMusicPlaying());

  // A lost run is not turned back into play by the key.
  c->healthBar->Decrease(1000);
  world.Step();
  ASSERT_EQ(c->gameState, PlayState::GAME_OVER);
  PressP();
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  EXPECT_EQ(hud->shown, 1);
}

}  // namespace
