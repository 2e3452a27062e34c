// The HUD's accuracy: the share of the player's notes judged so far that were hit.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "PlaySessionFixture.h"

using engine::TouchPhase;
using playtest::Note;
using playtest::PlaySession;

namespace {

// Plays one row of kCases, with the test parameter as its index. The row's play function calls
// Run, which taps the chosen player boxes, steps the world and samples GetAccuracy after each
// frame. The extremes gathered there outlive the call, so the test body can check the whole
// session, including what happened across a revival or replay. The controller pointer c is made
// public because the case functions are not members.
class Accuracy : public PlaySession, public ::testing::WithParamInterface<int> {
 public:
  using PlaySession::c;
  // Steps `frames` frames, hitting every player box that reaches the line when `hit` says so,
  // and checks the accuracy at every frame.
  void Run(int frames, const std::function<bool(const BoxBase&)>& hit) {
    for (int i = 0; i < frames && !c->sessionEnded; ++i) {
      for (BoxBase* b : Boxes()) {
        if (b->isOpponent || b->isTouched || !hit(*b)) continue;
        // Two frames of travel, which at a speed of 8 is 2 * 8 / 60 = 0.27 units above the line.
        // The tap therefore lands close to the line before the box can slip past it.
        if (b->y() - c->tapLineY() <= 2 * c->boxSpeed / 60.0f) {
          Touch(finger, TouchPhase::Began, b->lane);
          pressed.push_back(finger++);
        }
      }
      world.Step();
      // The release comes after the step, so the press has a frame of its own in which to be
      // judged.
      for (int f : pressed) Touch(f, TouchPhase::Ended, 0, c->tapLineY() + 20);
      pressed.clear();
      const float a = c->GetAccuracy();
      lowest = std::min(lowest, a);
      highest = std::max(highest, a);
      if (c->missCount > 0 && c->hitCount == 0) {
        // Nothing hit: never more than nothing.
        maxWhileAllMissed = std::max(maxWhileAllMissed, a);
      }
    }
  }

 protected:
  int finger = 1;
  std::vector<int> pressed;
  // The starting values lie outside 0 to 100, so the first sample replaces both extremes.
  float lowest = 1000, highest = -1000, maxWhileAllMissed = 0;
};

// Notes are 0.4 s apart from 1.0 s on, with the opponent's after the player's. Six player notes
// run from 1.0 to 3.0 and the first opponent note comes at 3.4.
std::vector<Note> Chart(int player, int opponent) {
  std::vector<Note> notes;
  float t = 1.0f;
  for (int i = 0; i < player; ++i, t += 0.4f) notes.push_back({t, i % 4});
  for (int i = 0; i < opponent; ++i, t += 0.4f) notes.push_back({t, i % 4, false});
  return notes;
}

}  // namespace

struct AccuracyCase {
  const char* name;
  int player, opponent;
  std::function<void(Accuracy&)> play;
  float final;  // accuracy at the end, when the case does not check it itself
};

const AccuracyCase kCases[] = {
    {"misses only, opponent notes passing too", 6, 6,
     [](Accuracy& t) {
       GameController::notDie = true;
       t.Run(600, [](const BoxBase&) { return false; });
     },
     0.0f},
    {"all perfect", 6, 3, [](Accuracy& t) { t.Run(600, [](const BoxBase&) { return true; }); },
     100.0f},
    {"every other note hit", 6, 0,
     [](Accuracy& t) { t.Run(600, [](const BoxBase& b) { return b.boxID % 2 == 0; }); }, 50.0f},
    {"health runs out, a revival, then all hit", 12, 0,
     [](Accuracy& t) {
       // 1.0 .. 2.6 s missed: health 15 runs out at the eighth miss.
       t.Run(400, [](const BoxBase& b) { return b.boxID > 100; });
       ASSERT_EQ(t.c->gameState, PlayState::GAME_OVER);
       // Kept before the revival, since these misses must still count in the final share.
       const int misses = t.c->missCount;
       ASSERT_GT(misses, 0);
       t.c->Revival();
       t.Run(900, [](const BoxBase&) { return true; });
       ASSERT_GT(t.c->hitCount, 0);
       // The expected share is cut, not rounded, to two decimals: 4 hits and 8 misses give 3333.3,
       // cut to 3333, so 33.33.
       EXPECT_FLOAT_EQ(t.c->GetAccuracy(),
                       std::trunc(10000.0f * t.c->hitCount / (t.c->hitCount + misses)) / 100);
     },
     -1},
    {"hits and misses, then a replay starts over", 6, 0,
     [](Accuracy& t) {
       GameController::notDie = true;
       t.Run(300, [](const BoxBase& b) { return b.boxID % 2 == 0; });
       ASSERT_GT(t.c->missCount, 0);
       ASSERT_GT(t.c->hitCount, 0);
       t.c->replay();
       EXPECT_FLOAT_EQ(t.c->GetAccuracy(), 100) << "nothing judged since the replay";
       // One miss on a fresh count is 0 of 1. Any hit left over from before the replay would lift
       // the result above 0.
       t.c->MissNote(1);  // the replay's first note goes by
       EXPECT_FLOAT_EQ(t.c->GetAccuracy(), 0) << "nothing from before the replay counts";
     },
     -1},
};

TEST_P(Accuracy, StaysAShareOfTheJudgedNotesThroughMissesRevivalsAndReplays) {
  const AccuracyCase& k = kCases[GetParam()];
  SCOPED_TRACE(k.name);
  Begin(Chart(k.player, k.opponent), 120, 12);
  UntilPlaying();
  k.play(*this);
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LE(highest, 100.0f);
  EXPECT_FLOAT_EQ(maxWhileAllMissed, 0.0f) << "misses alone never show a hit share";
  // A negative value marks the cases that made their own final check inside play.
  if (k.final >= 0) {
    EXPECT_FLOAT_EQ(c->GetAccuracy(), k.final);
  }
}

// The range follows the size of the table, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, Accuracy, ::testing::Range(0, static_cast<int>(std::size(kCases))));
