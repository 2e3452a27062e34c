// The arithmetic of judging, scoring, health units, accuracy, stars and lanes.
#include <gtest/gtest.h>

#include "game/gameplay/Judging.h"

using judging::Accuracy;
using judging::BoxScore;
using judging::JudgeDistance;
using judging::LaneOfNote;
using judging::LengthUnits;
using judging::StarsFromPosition;

// The windows end at 1, 2 and 4, each bound belonging to the better judgement, and the sign is
// ignored: -2 is still GOOD, 2.01 already COOL.
TEST(Judging, DistanceWindowsIncludeTheirBounds) {
  struct Case {
    float d;
    HitJudgement j;
  } cases[] = {{0, HitJudgement::PERFECT},  {1, HitJudgement::PERFECT}, {-1, HitJudgement::PERFECT},
               {1.01f, HitJudgement::GOOD}, {-2, HitJudgement::GOOD},   {2.01f, HitJudgement::COOL},
               {4, HitJudgement::COOL},     {-4, HitJudgement::COOL},   {4.01f, HitJudgement::BAD},
               {-9, HitJudgement::BAD}};
  for (auto& k : cases) EXPECT_EQ(JudgeDistance(k.d), k.j) << "d=" << k.d;
}

// The length held matters only for long boxes. One that was not held at all scores 0, while a
// short box scores even when judged BAD.
TEST(Judging, ScoresOfReleasedBoxes) {
  struct Case {
    const char* what;
    bool isLong;
    float held;
    HitJudgement j;
    int combo, difficulty, score;
  } cases[] = {
      {"short perfect, combo 3, difficulty 1", false, 0, HitJudgement::PERFECT, 3, 1, 7},
      {"long held 3.2 good, difficulty 0", true, 3.2f, HitJudgement::GOOD, 0, 0, 4},
      {"short cool", false, 0, HitJudgement::COOL, 5, 0, 2},
      {"short bad, hard", false, 0, HitJudgement::BAD, 0, 2, 3},
      {"long held a little past a unit", true, 1.7f, HitJudgement::PERFECT, 1, 0, 5},
      {"long not held at all", true, 0, HitJudgement::BAD, 0, 0, 0},
  };
  for (auto& k : cases)
    EXPECT_EQ(BoxScore(k.isLong, k.held, 1.6f, k.j, k.combo, k.difficulty), k.score) << k.what;
}

TEST(Judging, LengthUnitsRoundUpAndStayWithinTheCap) {
  struct Case {
    float length;
    int max, units;
  } cases[] = {{1.6f, 3, 1}, {8, 3, 3},   {3.3f, 3, 2}, {0, 3, 1},
               {100, 3, 3},  {100, 5, 5}, {4.8f, 3, 2}};
  for (auto& k : cases) EXPECT_EQ(LengthUnits(k.length, 1.6f, k.max), k.units) << k.length;
}

// The first argument is the total and the second the misses. 3 and 1 give 2 / 3, cut to 66.66; an
// empty total counts as 100, and more misses than notes give 0.
TEST(Judging, AccuracyTruncatesToTwoDecimals) {
  EXPECT_FLOAT_EQ(Accuracy(0, 0), 100);
  EXPECT_FLOAT_EQ(Accuracy(3, 1), 66.66f);
  EXPECT_FLOAT_EQ(Accuracy(3, 0), 100);
  EXPECT_FLOAT_EQ(Accuracy(7, 7), 0);
  EXPECT_FLOAT_EQ(Accuracy(6, 1), 83.33f);
  EXPECT_FLOAT_EQ(Accuracy(2, 5), 0) << "never below nothing";
}

// Stars begin at 30, 60 and 99 percent, bounds included. A song of length 0 has no share to
// compute and gives none.
TEST(Judging, StarsComeFromTheShareOfTheSongPlayed) {
  struct Case {
    float clock, length;
    int stars;
  } cases[] = {{98, 100, 2}, {99, 100, 3}, {59, 100, 1}, {60, 100, 2},
               {29, 100, 0}, {30, 100, 1}, {5, 0, 0}};
  for (auto& k : cases) EXPECT_EQ(StarsFromPosition(k.clock, k.length), k.stars) << k.clock;
}

// From zero up the lane is the remainder by 4, so 5 gives 1. In C++ the remainder of a negative
// number is not positive, so negative ids are sent to lane 0.
TEST(Judging, NoteIdsMapToLanes) {
  struct Case {
    int id, lane;
  } cases[] = {{0, 0}, {3, 3}, {5, 1}, {7, 3}, {-3, 0}, {-1, 0}, {-6, 0}};
  for (auto& k : cases) EXPECT_EQ(LaneOfNote(k.id), k.lane) << k.id;
}
