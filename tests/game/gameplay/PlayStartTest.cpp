// Count-down and start timing, pause and resume, leaving and failing to start.
#include "PlaySessionFixture.h"
#include "engine/time/Time.h"
#include "game/gameplay/MapData.h"

using playtest::PlaySession;

namespace {
// Counts what the session tells its HUD.
struct FakeHud : engine::Component, SessionHud {
  int hidePause = 0, toasts = 0, replays = 0;
  void HidePausePanel() override { ++hidePause; }
  void ShowToast(const char*) override { ++toasts; }
  void ShowReplayScreen() override { ++replays; }
};

// Game time from the manual clock, so the waits measured with it don't depend on how fast the
// machine runs. The 0.05 tolerances below are three frames of 1/60 s.
double Now() {
  return engine::Time::timeAsDouble();
}
}  // namespace

TEST_F(PlaySession, TheBoardMovesAfterTheCountDownAndTheMusicJoinsAsTheFirstBoxesArrive) {
  Begin({{3, 0}});
  ASSERT_TRUE(c->musicController->canStartGame);
  EXPECT_TRUE(c->isPreparing());
  // Travel time at 8 units per second: a distance of 12 units would take 1.5 s.
  EXPECT_NEAR(c->timeMoving, c->distanceMoving / 8.0f, 1e-5);
  const double ready = Now();
  UntilPlaying();
  // The travel time is taken out of the 3 s wait because the music joins only timeMoving after
  // play begins. With a timeMoving of 1.2, the board waits 1.8 s and the music follows 1.2 s
  // later, 3 s in all.
  EXPECT_NEAR(Now() - ready, std::fabs(3 - c->timeMoving), 0.05);
  EXPECT_FLOAT_EQ(c->currentTimeMusic, c->timeWaitBeforStart);
  world.Step();
  EXPECT_LT(c->boardY(), 0) << "the board moves from the first playing frame";
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  const double playing = Now();
  for (int i = 0; i < 200 && !c->musicController->isMusicPlaying(); ++i) world.Step();
  EXPECT_NEAR(Now() - playing, c->timeMoving, 0.05);
}

TEST_F(PlaySession, TheCameraFitsANarrowScreen) {
  Begin({{3, 0}});
  const float aspect = c->mainCamera->aspect();
  // Below an aspect of 0.6 the size grows so that size times aspect stays 3.2: an aspect of 0.5
  // gives 6.4. From 0.6 up it stays at about 5.33.
  EXPECT_NEAR(c->mainCamera->orthographicSize, 3.2f / std::min(aspect, 0.6f), 1e-4);
}

TEST_F(PlaySession, PauseFromPlayOrCountDownAndResumeOnlyFromPause) {
  Begin({{6, 0}});
  c->ResumeGame();
  EXPECT_TRUE(c->isPreparing()) << "nothing to resume";
  c->PauseGame();
  EXPECT_EQ(c->gameState, PlayState::PAUSE) << "the count-down pauses too";
  c->ResumeGame();
  EXPECT_TRUE(c->isPreparing());
  UntilPlaying();
  world.RunFor(2);
  ASSERT_TRUE(c->musicController->isMusicPlaying());
  c->PauseGame();
  EXPECT_EQ(c->gameState, PlayState::PAUSE);
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  const float board = c->boardY();
  world.RunFor(1);
  EXPECT_FLOAT_EQ(c->boardY(), board) << "a paused board stands still";
  c->ResumeGame();
  EXPECT_TRUE(c->isPreparing());
  // The music has already joined here, so the resume waits the full 3 s, with no travel time taken
  // off as at the first start.
  const double resumed = Now();
  UntilPlaying();
  EXPECT_NEAR(Now() - resumed, 3.0, 0.05);
  EXPECT_TRUE(c->musicController->isMusicPlaying()) << "a resume plays the music at once";
}

TEST_F(PlaySession, APauseAndResumeBeforeTheMusicStartsLeavesOneStart) {
  Begin({{6, 0}});
  UntilPlaying();
  // Five frames put the session inside the lead-in, with the board moving and the music still due.
  // The pause and resume then follow with no frame between them.
  world.Step(5);
  c->PauseGame();
  c->ResumeGame();
  // The first start would have played the music timeMoving after it began.
  world.RunFor(c->timeMoving + 0.2);
  // Music playing now would mean that the start scheduled before the pause had survived it.
  EXPECT_FALSE(c->musicController->isMusicPlaying());
  EXPECT_TRUE(c->isPreparing());
  UntilPlaying();
  // The rest of the lead-in, then the music joins.
  world.RunFor(c->timeMoving - c->playClock + 0.05);
  EXPECT_TRUE(c->musicController->isMusicPlaying());
  world.RunFor(1);
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(PlaySession, TheApplicationComingBackResumesAndHidesThePausePanel) {
  Begin({{6, 0}});
  auto* hud = engine::GameObject::Create("hud")->AddComponent<FakeHud>();
  c->gameUI = hud;
  world->ApplicationPause(true);
  EXPECT_TRUE(c->isPreparing()) << "pausing while preparing does nothing";
  UntilPlaying();
  world->ApplicationPause(false);
  EXPECT_TRUE(c->isPlaying()) << "resuming while playing does nothing";
  world->ApplicationPause(true);
  EXPECT_EQ(c->gameState, PlayState::PAUSE);
  world->ApplicationPause(false);
  // Exactly one call: the earlier return to the application during play must not have touched the
  // panel.
  EXPECT_EQ(hud->hidePause, 1);
  EXPECT_TRUE(c->isPreparing());
  UntilPlaying();
}

TEST_F(PlaySession, AMissingStageChartOrMusicEndsTheSession) {
  struct Case {
    const char* what;
    bool stage, music, chart;
  } cases[] = {
      {"stage", false, true, true}, {"music", true, false, true}, {"chart", true, true, false}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case needs its own id because all cases share one content folder. Under a common name,
    // files written by an earlier case would supply the missing one.
    const std::string id = std::string("lost-") + k.what;
    Begin({{3, 0}}, 120, 12, {id}, k.stage, k.music);
    if (!k.chart) {
      // Replace the session with one whose chart is gone.
      std::filesystem::remove(content.path() + "/Level/" + id + ".json");
      world->LoadSceneNow("Empty");
      engine::Object::DestroyImmediate(c->gameObject());
      // Begin always writes the chart, so it can only be deleted afterwards; initGame then has to
      // load the song again without it. Begin also sets ended back to 0, so only this session's
      // end is counted.
      Begin({{3, 0}}, 120, 12, {id + "-x"}, true, true);
      std::filesystem::remove(content.path() + "/Level/" + id + "-x.json");
      c->initGame(playtest::MakeSong(id + "-x"));
    }
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_TRUE(c->sessionFailed);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(endedFailed);
    EXPECT_FALSE(c->isPlaying());
  }
}

TEST_F(PlaySession, AChartWithoutSegmentsPlaysItsMusicWithoutBoxesToTheEnd) {
  Begin({{3, 0}}, 120, 4);
  // Overwrites the chart Begin wrote; the initGame call makes the session take up the new one.
  WriteChart("song", R"({"bpm":120,"speed_offset":0,"num_note":0,"track_1":[]})");
  c->initGame(playtest::MakeSong("song"));
  UntilPlaying();
  bool music = false;
  for (int i = 0; i < 60 * 12 && !c->sessionEnded; ++i) {
    world.Step();
    // Accumulated over the run, since the music has stopped by the time the loop ends.
    music |= c->musicController->isMusicPlaying();
    EXPECT_TRUE(Boxes().empty());
  }
  EXPECT_TRUE(music);
  EXPECT_EQ(ended, 1) << "the song ran to its end";
  EXPECT_FALSE(endedFailed);
}

TEST_F(PlaySession, PreparingTwiceDoublesNothing) {
  Begin({{3, 0}}, 120);
  const size_t beatListeners = c->musicController->onBPMTick.size();
  const size_t tickers = c->musicController->subscriptionCount();
  const size_t dieListeners = c->healthBar->onDie.size();
  const size_t objects = world->ObjectCount();
  // Prepares the same song again on the live session. The frames after it let decoding finish, so
  // late additions are counted too.
  c->initGame(*level->currentSong());
  for (int i = 0; i < 5; ++i) {
    engine::Audio::WaitForDecodes();
    world.Step();
  }
  EXPECT_EQ(c->musicController->onBPMTick.size(), beatListeners);
  EXPECT_EQ(c->musicController->subscriptionCount(), tickers);
  EXPECT_EQ(c->healthBar->onDie.size(), dieListeners);
  EXPECT_EQ(world->ObjectCount(), objects);
  EXPECT_EQ(engine::FindObjectsOfType<MapData>().size(), 1u);
}

TEST_F(PlaySession, ATempoOfZeroStopsTheCameraTimer) {
  Begin({{3, 0}}, 0);
  EXPECT_FLOAT_EQ(c->focusInterval, 0);
  UntilPlaying();
  world.RunFor(3);
  // Still 0 after three seconds of play: an interval of 0 means the timer is off, not due on every
  // frame.
  EXPECT_FLOAT_EQ(c->focusTimer, 0);
}
