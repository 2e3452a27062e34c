// Where boxes appear, how they meet the tap line, and how they leave the board.
#include "PlaySessionFixture.h"
#include "game/gameplay/PlayTuning.h"
#include "game/ui/GameResult.h"

using playtest::Note;
using playtest::PlaySession;

TEST_F(PlaySession, BoxesSpawnAboveTheirLaneAndReachTheLineOnTheirTime) {
  Begin({{0.5f, 2}, {1.0f, 5}, {1.5f, 3}, {2.0f, 0}});
  UntilPlaying();
  for (int i = 0; i < 200 && !BoxById(1); ++i) world.Step();
  BoxBase* first = BoxById(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->lane, 2);
  EXPECT_NEAR(first->transform()->position().x, play_scene::kLaneXs[2], 1e-5);
  // Spawned during the lead-in, in board space: speed x start above lane 0.
  EXPECT_NEAR(first->transform()->localPosition().y, 8 * 0.5f + play_scene::kSpawnY, 1e-3);
  struct Case {
    int id, lane;
  } lanes[] = {{2, 1}, {3, 3}, {4, 0}};
  for (int i = 0; i < 120; ++i) world.Step();
  for (auto& k : lanes) {
    BoxBase* b = BoxById(k.id);
    ASSERT_NE(b, nullptr) << k.id;
    EXPECT_EQ(b->lane, k.lane) << k.id;
    EXPECT_NEAR(b->transform()->position().x, play_scene::kLaneXs[k.lane], 1e-5);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().z, 1) << "later boxes sit in front";
  }
  UntilBoxAt(4);
  // On the heard-sample clock: the box meets the line as its note is heard.
  EXPECT_NEAR(c->musicController->GetCurrentTimePlay(), 2.0f, 2.0 / 60);
  // And the arrow the player watches is drawn around that judged point, so it covers its
  // receptor at that moment.
  for (BoxBase* b : Boxes()) {
    if (!b->icon) continue;
    EXPECT_NEAR(b->icon->bounds().center().y, b->y(), 1e-3f) << b->boxID;
    EXPECT_NEAR(b->icon->bounds().center().x, b->transform()->position().x, 1e-3f) << b->boxID;
  }
}

TEST_F(PlaySession, RemoteArrivalOffsetsDelayEveryBox) {
  GameConstants::audioLatencyA = 0.05f;
  GameConstants::audioLatencyB = 0.1f;
  Begin({{0.5f, 2}, {2.0f, 0}});
  UntilPlaying();
  for (int i = 0; i < 200 && !BoxById(1); ++i) world.Step();
  ASSERT_NE(BoxById(1), nullptr);
  EXPECT_NEAR(BoxById(1)->transform()->localPosition().y, 8 * (0.5f + 0.15f) + play_scene::kSpawnY,
              1e-3);
  UntilBoxAt(2);
  EXPECT_NEAR(c->musicController->GetCurrentTimePlay(), 2.0f + 0.15f, 2.0 / 60);
}

TEST_F(PlaySession, TheNoteDelaySettingMovesBoxesUp) {
  engine::PlayerPrefs::SetFloat("timeNoteDelay", 100);
  Begin({{0.5f, 0}});
  UntilPlaying();
  for (int i = 0; i < 200 && !BoxById(1); ++i) world.Step();
  ASSERT_NE(BoxById(1), nullptr);
  EXPECT_NEAR(BoxById(1)->transform()->localPosition().y, 8 * (0.5f + 0.1f) + play_scene::kSpawnY,
              1e-3);
}

TEST_F(PlaySession, ABatchSharesTheFirstBoxHeight) {
  Begin({{0.3f, 0}, {3.0f, 1, true, 0, 7}, {3.3f, 2, true, 0, 7}, {3.6f, 3, true, 0, 7}});
  UntilPlaying();
  for (int i = 0; i < 400 && !BoxById(4); ++i) world.Step();
  ASSERT_NE(BoxById(4), nullptr);
  const float y = BoxById(2)->transform()->localPosition().y;
  EXPECT_FLOAT_EQ(BoxById(3)->transform()->localPosition().y, y);
  EXPECT_FLOAT_EQ(BoxById(4)->transform()->localPosition().y, y);
}

TEST_F(PlaySession, LongAndShortBoxesSplitAtTheLongSize) {
  // Lengths in seconds times the speed of 8: 0.35 s -> 2.8 (long), 0.34875 s -> 2.79 (short).
  Begin({{0.3f, 0, true, 0.35f}, {0.6f, 1, true, 0.34875f}, {0.9f, 2, true, 0}});
  UntilPlaying();
  for (int i = 0; i < 200 && !BoxById(3); ++i) world.Step();
  ASSERT_EQ(Boxes().size(), 3u);
  EXPECT_TRUE(BoxById(1)->isLong());
  EXPECT_FALSE(BoxById(2)->isLong());
  EXPECT_FALSE(BoxById(3)->isLong());
  EXPECT_FLOAT_EQ(BoxById(3)->sizeY, 1.6f) << "a tap box has the default size";
}

TEST_F(PlaySession, JudgementsFollowTheDistanceToTheLine) {
  Begin({{1.5f, 0}});
  UntilPlaying();
  for (int i = 0; i < 200 && !BoxById(1); ++i) world.Step();
  BoxBase* b = BoxById(1);
  ASSERT_NE(b, nullptr);
  struct Case {
    float d;
    HitJudgement j;
  } cases[] = {{1, HitJudgement::PERFECT},  {-1, HitJudgement::PERFECT},
               {1.01f, HitJudgement::GOOD}, {-1.9f, HitJudgement::GOOD},
               {4, HitJudgement::COOL},     {-4.2f, HitJudgement::BAD}};
  for (auto& k : cases) {
    engine::Vec3 p = b->transform()->position();
    b->transform()->SetPosition({p.x, c->tapLineY() + k.d, p.z});
    EXPECT_EQ(c->JudgeBox(*b), k.j) << k.d;
  }
}

TEST_F(PlaySession, AnOpponentBoxPlaysItselfAndIsNeverAMiss) {
  Begin({{1.0f, 1, false}, {1.6f, 2, false}, {9, 0}});
  UntilPlaying();
  UntilBoxAt(1, -0.01f);
  world.Step();
  BoxBase* op = BoxById(1);
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->isTouched);
  EXPECT_EQ(c->score, 0);
  EXPECT_EQ(c->healthBar->health, 15);
  // A second opponent box that jumps past both lines in one frame.
  for (int i = 0; i < 200 && !BoxById(2); ++i) world.Step();
  BoxBase* jumper = BoxById(2);
  ASSERT_NE(jumper, nullptr);
  engine::Vec3 p = jumper->transform()->position();
  jumper->transform()->SetPosition({p.x, c->bottom1Transform->position().y - 0.5f, p.z});
  world.Step(120);
  EXPECT_EQ(c->missCount, 0);
  EXPECT_EQ(c->healthBar->health, 15);
  EXPECT_EQ(c->boxesPassed, 2) << "opponent boxes still count as passed";
  EXPECT_EQ(c->accuracyBoxCount, 2);
}

TEST_F(PlaySession, ABoxThatLeavesTheBoardDropsItsLinks) {
  // Box 1 passes and returns to the pool before box 3 spawns and reuses it,
  // while box 2 is still on the board.
  Begin({{0.5f, 0}, {1.5f, 1}, {2.6f, 2}, {3.0f, 3}});
  UntilPlaying();
  for (int i = 0; i < 600 && c->boxesPassed < 1; ++i) world.Step();
  ASSERT_EQ(c->boxesPassed, 1);
  BoxBase* second = BoxById(2);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->previousBox) << "box 2 no longer names the departed box";
  for (int i = 0; i < 600 && !BoxById(3); ++i) world.Step();
  BoxBase* third = BoxById(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->previousBox.get(), second);
  EXPECT_EQ(second->nextBox.get(), third);
  EXPECT_EQ(c->shortBoxes().size() + c->boxSquarePool.freeObjects().size(), 2u)
      << "the returned box object was reused";
}

TEST_F(PlaySession, UnhitBoxesAreMissesWorthTheirUnits) {
  // A tap box costs 1 unit (2 health); a long box of 1 s (8 units long) costs 3 units.
  Begin({{0.5f, 0}, {1.0f, 1, true, 1.0f}});
  UntilPlaying();
  for (int i = 0; i < 900 && c->missCount < 2; ++i) world.Step();
  EXPECT_EQ(c->missCount, 2);
  EXPECT_EQ(c->healthBar->health, 15 - 2 - 6);
  EXPECT_EQ(c->combo, 0);
}

TEST_F(PlaySession, TenThousandNotesAtOneMomentSpawnOverSeveralFrames) {
  // One moment of the chart holds 10,000 notes, as separate rows and as one batch.
  GameController::notDie = true;                  // every box goes by unhit
  GameConstants::chartMaxNotesPerSecond = 10000;  // past the loader's limit, to reach the spawner's
  for (bool oneRow : {false, true}) {
    std::vector<Note> notes;
    for (int i = 0; i < 10000; ++i) notes.push_back({1.0f, i % 4, true, 0, oneRow ? 0 : -1});
    Begin(notes);
    UntilPlaying();
    for (int i = 0; i < 600 && c->notesSpawned == 0; ++i) world.Step();
    ASSERT_GT(c->notesSpawned, 0) << oneRow;
    EXPECT_LE(c->notesSpawned, GameController::kMaxSpawnsPerFrame) << "one frame's share";
    int frames = 1;
    for (int before = c->notesSpawned; c->notesSpawned < 10000 && frames < 1000; ++frames) {
      world.Step();
      EXPECT_LE(c->notesSpawned - before, GameController::kMaxSpawnsPerFrame);
      before = c->notesSpawned;
    }
    EXPECT_EQ(c->notesSpawned, 10000) << oneRow << ": every note is played out, none lost";
    engine::Object::DestroyImmediate(c->gameObject());
  }
  GameController::notDie = false;
}

TEST_F(PlaySession, TheResultSpeedIsTheSpeedTheRoundWasPlayedAt) {
  // A round at a multiple of 0.9, the built-in songs' easy one.
  speedMultiple = 0.9f;
  Begin({{0.5f, 0}});
  EXPECT_FLOAT_EQ(c->boxSpeed, 7.2f);
  EXPECT_EQ(GameResult::SpeedText(c->playedSpeed() * 10),
            "T\xe1\xbb\x91\x63 \xc4\x91\xe1\xbb\x99: x0.9");
}
