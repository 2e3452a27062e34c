// Touches: hits, combos and score, holds, releases and miss presses.
#include "PlaySessionFixture.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/TextScoreBonusEffect.h"

using engine::TouchPhase;
using playtest::PlaySession;

// Adds a full tap on a note, and a way to reach a lane's key, to the session fixture. The tests
// drive the world frame by frame and read the outcome from the controller c.
class Touches : public PlaySession {
 public:
  // Lets the box fall to about 0.05 above the tap line, then presses and releases in its lane. The
  // press and the release get a frame each, so both phases are read. A failed ASSERT here returns
  // from this helper only; the calling test runs on.
  void TapBox(int finger, int id) {
    UntilBoxAt(id, 0.05f);
    BoxBase* b = BoxById(id);
    ASSERT_NE(b, nullptr);
    Touch(finger, TouchPhase::Began, b->lane);
    world.Step();
    Touch(finger, TouchPhase::Ended, b->lane);
    world.Step();
  }
  LaneKey* Key(int lane) { return c->listTouchEffect[lane].get(); }
};

// Each PERFECT on a short box adds the combo it has just raised plus 4: 1 + 4 = 5, then 2 + 4 = 6
// for 11, then 3 + 4 = 7 for 18. The bonus text stays empty until the combo reaches 2.
TEST_F(Touches, PerfectHitsBuildTheComboAndTheScore) {
  Begin({{1.0f, 0}, {1.5f, 1}, {2.0f, 2}, {2.5f, 3}});
  UntilPlaying();
  const auto* effect = c->mapData->textScoreBonusEffect.get();
  struct Step {
    int id, combo, score;
    const char* text;
  } steps[] = {{1, 1, 5, ""}, {2, 2, 11, " x2"}, {3, 3, 18, " x3"}};
  for (auto& k : steps) {
    TapBox(k.id, k.id);
    // The box may already be gone after the tap, and with it its judgement. The combo then stands
    // in: above zero counts as PERFECT, since a GOOD hit would have reset it.
    EXPECT_EQ(BoxById(k.id)  ? BoxById(k.id)->judgement
              : c->combo > 0 ? HitJudgement::PERFECT
                             : HitJudgement::BAD,
              HitJudgement::PERFECT);
    EXPECT_EQ(c->combo, k.combo);
    EXPECT_EQ(c->score, k.score) << "short perfect: combo + 2 + 1 + normal difficulty 1";
    EXPECT_EQ(effect->lastText, k.text);
  }
  // Health starts at 15, so three hits make 18.
  EXPECT_EQ(c->healthBar->health, 18) << "each hit of the player's box gains a unit";
  // The fourth box goes by unhit.
  for (int i = 0; i < 600 && c->boxesPassed < 4; ++i) world.Step();
  EXPECT_EQ(c->missCount, 1);
  EXPECT_EQ(c->combo, 0);
  // Three of the four boxes were hit.
  EXPECT_FLOAT_EQ(c->GetAccuracy(), 75);
}

// The GOOD hit still pays 4 points, which makes 9, where a second PERFECT would have brought the
// score to 11. The combo falls from 1 to 0.
TEST_F(Touches, ALateHitIsGoodAndBreaksTheCombo) {
  Begin({{1.0f, 0}, {1.5f, 1}});
  UntilPlaying();
  TapBox(1, 1);
  ASSERT_EQ(c->combo, 1);
  UntilBoxAt(2, -1.2f);  // lands a frame later, about 1.3 below: a GOOD
  Touch(2, TouchPhase::Began, 1);
  world.Step();
  BoxBase* b = BoxById(2);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isTouched);
  EXPECT_EQ(b->judgement, HitJudgement::GOOD);
  EXPECT_EQ(c->combo, 0);
  EXPECT_EQ(c->score, 5 + 2 + 1 + 1);
}

// The notes are 0.1 s apart, 0.8 units at speed 8. With the first about 0.05 above the line the
// second is at about 0.85, near enough to be hit too, so the test shows that one touch takes one
// box.
TEST_F(Touches, ATouchHitsOnlyTheLowerOfTwoBoxesInItsColumn) {
  Begin({{1.0f, 2}, {1.1f, 2}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 2);
  world.Step();
  ASSERT_NE(BoxById(1), nullptr);
  ASSERT_NE(BoxById(2), nullptr);
  EXPECT_TRUE(BoxById(1)->isTouched);
  EXPECT_FALSE(BoxById(2)->isTouched);
}

// Health carries over from case to case: 15 falls by 2 to 13, then to 11, and the two presses
// outside the band leave it there. The only note comes at 5 s, far from the line during the
// presses.
TEST_F(Touches, APressOnTheBandOfAnEmptyLaneCostsHealthButNoMiss) {
  Begin({{5.0f, 0}});
  UntilPlaying();
  world.Step(5);
  struct Case {
    const char* what;
    float dy;
    int health;
  } cases[] = {{"on the line", 0, 13},
               {"inside the band", 0.9f, 11},
               {"above the band", 1.5f, 11},
               {"below the band", -1.5f, 11}};
  // A running combo is set by hand so that its reset by a miss press can be seen.
  c->combo = 4;
  int finger = 1;
  for (auto& k : cases) {
    Touch(finger, TouchPhase::Began, 3, c->tapLineY() + k.dy);
    world.Step();
    Touch(finger, TouchPhase::Ended, 3, c->tapLineY() + k.dy);
    world.Step();
    ++finger;
    EXPECT_EQ(c->healthBar->health, k.health) << k.what;
  }
  EXPECT_EQ(c->missCount, 0);
  EXPECT_EQ(c->combo, 0);
}

// Finger 2 lands in an empty lane, which alone would cost 2 health. Since finger 1 hits a box in
// the same frame, health goes from 15 to 16 and not to 14.
TEST_F(Touches, NoMissPressWhenAnotherTouchOfTheFrameHitABox) {
  Begin({{1.0f, 0}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 0);
  Touch(2, TouchPhase::Began, 3);
  world.Step();
  EXPECT_TRUE(BoxById(1)->isTouched);
  EXPECT_EQ(c->healthBar->health, 16) << "one hit, no miss press";
}

TEST_F(Touches, ALongBoxHeldToItsEndEndsByItselfAndGainsHealth) {
  // 1 s at speed 8: 8 units long, 3 health units.
  Begin({{1.0f, 1, true, 1.0f}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 1);
  world.Step();
  BoxBase* b = BoxById(1);
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isLong());
  EXPECT_TRUE(b->canTouchLong);
  EXPECT_TRUE(Key(1)->isLoop) << "the lane key stays down while held";
  // No further touch is sent: the finger put down above stays down, so the end has to come from
  // the box itself. The loop is bounded so that a hold that never ends fails the test and doesn't
  // hang it.
  for (int i = 0; i < 200 && !b->isEnded; ++i) world.Step();  // the finger is held still
  EXPECT_TRUE(b->isEnded);
  EXPECT_FALSE(Key(1)->isLoop);
  // A frame moves the board about 0.13 units, so the held length may differ from the box's by
  // little more than one frame.
  EXPECT_NEAR(b->heldLength, b->sizeY, 0.2f);
  EXPECT_EQ(c->healthBar->health, 15 + 1 + 2);
  EXPECT_EQ(c->score, 5 + 3 + 1) << "held units + perfect bonus + difficulty";
  // Lifting the finger after the hold has closed must not turn the box into a miss once it passes.
  Touch(1, TouchPhase::Ended, 1);
  for (int i = 0; i < 200 && c->boxesPassed < 1; ++i) world.Step();
  EXPECT_EQ(c->missCount, 0);
}

// Of the roughly 2.7 units held, 2 count: 2 + 3 + 1 = 6. Health gets the unit for the hit and
// nothing for the length.
TEST_F(Touches, ALongBoxReleasedEarlyScoresWhatWasHeld) {
  Begin({{1.0f, 1, true, 1.0f}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 1);
  world.Step(20);  // a third of a second: about 2.7 units
  Touch(1, TouchPhase::Ended, 1);
  world.Step();
  BoxBase* b = BoxById(1);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isEnded);
  EXPECT_LT(b->heldLength, 3.2f);
  EXPECT_EQ(c->score, 2 + 3 + 1);
  EXPECT_EQ(c->healthBar->health, 15 + 1) << "under two units held: no extra health";
  // A second more of play must leave the score alone: a closed hold pays once, and its unplayed
  // rest is no miss.
  const int score = c->score;
  world.Step(60);
  EXPECT_EQ(c->score, score);
  EXPECT_EQ(c->missCount, 0);
}

// The finger stays on the screen but moves from lane 1 to lane 3, which ends the hold just as
// lifting it would.
TEST_F(Touches, AFingerSlidOutOfTheColumnReleasesTheHold) {
  Begin({{1.0f, 1, true, 1.0f}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 1);
  world.Step(5);
  BoxBase* b = BoxById(1);
  ASSERT_FALSE(b->isEnded);
  Touch(1, TouchPhase::Moved, 3);
  world.Step();
  EXPECT_TRUE(b->isEnded);
}

// Unlike a slide or an Ended phase, a frame without touches empties the list of held boxes yet
// leaves the box itself open.
TEST_F(Touches, AFrameWithNoFingerReleasesNothing) {
  Begin({{1.0f, 1, true, 1.0f}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 1);
  world.Step(3);
  engine::Input::Reset();  // every finger gone without an Ended phase
  world.Step();
  EXPECT_TRUE(c->heldBoxes.empty());
  EXPECT_FALSE(BoxById(1)->isEnded);
}

TEST_F(Touches, ALateHitOnALongBoxOpensTheHoldBeforeClosingIt) {
  Begin({{1.0f, 2, true, 1.0f}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  BoxBase* b = BoxById(1);
  // The whole box is already below the line when it is hit.
  engine::Vec3 p = b->transform()->position();
  // Puts the top end of the box 0.01 under the line, so there is nothing left to hold and the one
  // call to touchedBox has to open and close it.
  b->transform()->SetPosition({p.x, c->tapLineY() - b->sizeY - 0.01f, p.z});
  ASSERT_TRUE(b->touchedBox(c->tapLineY() - b->y(), c->boardY()));
  EXPECT_TRUE(b->isEnded);
  // Opening a hold puts the lane key in its loop and closing takes it out, so the opposite order
  // would leave the key down.
  EXPECT_FALSE(Key(2)->isLoop) << "the lane key is not left held down";
  EXPECT_FALSE(b->touchedBox(0, 0)) << "a second hit changes nothing";
}

// The parameter is an index into the key sets listed in the test, not a key.
class KeySets : public Touches, public ::testing::WithParamInterface<int> {};

TEST_P(KeySets, TheLetterKeysAndTheArrowKeysPlayTheLanes) {
  struct Case {
    const char* name;
    engine::KeyCode keys[4];
  } cases[] = {
      {"D F J K", {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J, engine::KeyCode::K}},
      {"arrows as the receptors show them",
       {engine::KeyCode::LeftArrow, engine::KeyCode::DownArrow, engine::KeyCode::UpArrow,
        engine::KeyCode::RightArrow}},
  };
  const Case& k = cases[GetParam()];
  SCOPED_TRACE(k.name);
  const engine::KeyCode* keys = k.keys;
  Begin({{1.0f, 0}, {1.4f, 1}, {1.8f, 2}, {2.2f, 3}});
  engine::GameObject::Create("keys")->AddComponent<KeyLanes>()->controller = c;
  UntilPlaying();
  for (int id = 1; id <= 4; ++id) {
    // The key lands with the next frame and its touch with the one after.
    UntilBoxAt(id, 2 * c->boxSpeed / 60.0f);
    // The box was stopped two frames of travel above the line, 2 * 8 / 60 or about 0.27 units at
    // speed 8, so it reaches the line when the touch made from this key is read.
    engine::Input::InjectKey(keys[id - 1], true);
    world.Step(2);
    ASSERT_NE(BoxById(id), nullptr);
    EXPECT_TRUE(BoxById(id)->isTouched) << id;
    EXPECT_EQ(BoxById(id)->judgement, HitJudgement::PERFECT) << id;
    engine::Input::InjectKey(keys[id - 1], false);
    world.Step(2);
  }
  EXPECT_EQ(c->combo, 4);
  // Four hits take health from 15 to 19; a single miss press would have cost 2.
  EXPECT_EQ(c->healthBar->health, 19) << "no miss press on the way";
}

// The values must stay within the two entries of the cases array.
INSTANTIATE_TEST_SUITE_P(Keys, KeySets, ::testing::Values(0, 1));

// A touch 0.010 s before a frame that finds the box at -1.06 met it at -1.06 + 0.08 = -0.98, a
// PERFECT; at 0.005 s it was at -1.02, still GOOD. In the same way 0.040 s lifts -1.30 to -0.98.
TEST_F(Touches, ATouchBetweenTwoFramesIsJudgedAtItsOwnMoment) {
  // Boxes travel 8 units a second: a touch t seconds before the frame that reads it met
  // its box 8 t units higher than that frame finds it.
  struct Case {
    float distanceAtFrame;  // box anchor minus tap line, in the frame that reads the touch
    double secondsBefore;   // when the finger came down, before that frame began
    HitJudgement expected;
  } cases[] = {
      {-1.06f, 0.000, HitJudgement::GOOD},    {-1.06f, 0.005, HitJudgement::GOOD},
      {-1.06f, 0.010, HitJudgement::PERFECT}, {-1.06f, 0.016, HitJudgement::PERFECT},
      {-1.30f, 0.000, HitJudgement::GOOD},    {-1.30f, 0.040, HitJudgement::PERFECT},
      {-0.90f, 0.000, HitJudgement::PERFECT}, {-0.90f, 0.030, HitJudgement::PERFECT},
      {0.96f, 0.000, HitJudgement::PERFECT},
  };
  std::vector<playtest::Note> notes;
  // Notes 0.75 s apart are 6 units apart at speed 8, so one box at a time is near the line.
  for (size_t i = 0; i < std::size(cases); ++i) notes.push_back({1.0f + 0.75f * i, int(i % 4)});
  Begin(notes, 120, 14);
  UntilPlaying();
  int id = 1;
  for (const Case& k : cases) {
    UntilBoxAt(id, 1.5f);
    // The board's travel in one frame, then the box placed so the next frame finds it at
    // the distance of the case.
    const float before = c->boardY();
    world.Step();
    // The board moves down, so this is positive. It is measured, not computed, to match what the
    // next frame will do.
    const float step = before - c->boardY();
    BoxBase* b = BoxById(id);
    ASSERT_NE(b, nullptr);
    ASSERT_GT(step, 0.1f);
    const float now = b->y() - c->tapLineY();
    engine::Vec3 p = b->transform()->localPosition();
    // Shifts the box from its present offset to the wanted one plus one frame of travel. For -1.06
    // and a step of 0.133 it is put at -0.927, and the next frame brings it to -1.06.
    b->transform()->SetLocalPosition({p.x, p.y + (k.distanceAtFrame + step) - now, p.z});
    engine::Input::InjectTouchAt(id, TouchPhase::Began, Screen(c->laneX(b->lane), c->tapLineY()),
                                 k.secondsBefore);
    world.Step();
    ASSERT_TRUE(b->isTouched) << k.distanceAtFrame << " @" << k.secondsBefore;
    // Checks the placement itself, so that a wrong judgement can't come from a box in the wrong
    // spot.
    EXPECT_NEAR(b->y() - c->tapLineY(), k.distanceAtFrame, 1e-3);
    EXPECT_EQ(b->judgement, k.expected) << k.distanceAtFrame << " @" << k.secondsBefore;
    Touch(id, TouchPhase::Ended, b->lane);
    world.Step();
    ++id;
  }
}

// The sum of 1 to 100,000 is 5,000,050,000, and 4 more for each hit makes 5,000,450,000, over
// twice the largest 32-bit int.
TEST_F(Touches, AHundredThousandPerfectHitsScoreWithoutOverflow) {
  // Each PERFECT adds the running combo: 100,000 in a row pass what 32 bits hold.
  Begin({{1.0f, 0}});
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  BoxBase* b = BoxById(1);
  ASSERT_NE(b, nullptr);
  int64_t expected = 0;
  for (int hit = 1; hit <= 100000; ++hit) {
    // One box is used over and over: combo, judgement and flags are set back by hand before each
    // touchEnd, which would otherwise find the box already ended.
    c->combo = hit;
    b->judgement = HitJudgement::PERFECT;
    b->isTouched = true;
    b->isEnded = false;
    b->touchEnd();
    expected += hit + 2 + 1 + 1;  // combo + perfect bonus + short box + normal difficulty
  }
  EXPECT_EQ(c->score, expected);
  EXPECT_GT(c->score, int64_t{std::numeric_limits<int>::max()});
  // What is stored keeps the largest value an int holds, never a wrapped negative.
  c->NextLevel();
  EXPECT_EQ(SongListLevel::HighScore("song"), std::numeric_limits<int>::max());
}
