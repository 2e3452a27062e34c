/*
 * Pure arithmetic on the values passed in, with no state, so calls can come in any order. Most
 * functions bound their input or result, so that odd lengths, counts or scores still give a usable
 * number.
 */
#include "game/gameplay/Judging.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace judging {

HitJudgement JudgeDistance(float d) {
  const float a = std::fabs(d);
  if (a <= 1.0f) return HitJudgement::PERFECT;
  if (a <= 2.0f) return HitJudgement::GOOD;
  if (a <= 4.0f) return HitJudgement::COOL;
  return HitJudgement::BAD;
}

int ScoreTouchedBonus(HitJudgement j, int combo) {
  switch (j) {
    case HitJudgement::PERFECT:
      return combo + 2;
    case HitJudgement::GOOD:
      return 2;
    case HitJudgement::COOL:
      return 1;
    case HitJudgement::BAD:
      return 0;
  }
  return 0;
}

int LengthUnits(float length, float unit, int maxUnits) {
  if (unit <= 0) return 1;
  // A length of 5 with unit 1 gives ceil(2.5), so 3 units. The upper bound is raised to at least
  // 1, because clamp needs its limits in order.
  const double units = std::ceil(static_cast<double>(length) / unit * 0.5);
  return static_cast<int>(std::clamp(units, 1.0, static_cast<double>(std::max(1, maxUnits))));
}

int BoxScore(bool isLong, float heldLength, float unit, HitJudgement j, int combo, int difficulty) {
  int base = 0;
  if (isLong) {
    // A tiny rounding excess must not buy a whole extra unit.
    base = unit > 0 ? static_cast<int>(std::ceil(heldLength / unit - 1e-4f)) : 0;
    // A negative held length earns no units, yet the bonus and the difficulty are still added.
    base = std::max(base, 0);
  } else {
    base = 1;
  }
  return base + ScoreTouchedBonus(j, combo) + difficulty;
}

float Accuracy(int judged, int misses) {
  if (judged <= 0) return 100.0f;
  misses = std::clamp(misses, 0, judged);
  // One miss in 3 gives 6666.67, cut to 66.66. The tiny addition keeps a share that rounding left
  // just under a whole hundredth from losing it.
  const double share = static_cast<double>(judged - misses) / judged * 10000.0;
  return static_cast<float>(std::trunc(share + 1e-9) / 100.0);
}

int StarsFromPosition(float clock, float songLength) {
  if (songLength <= 0) return 0;
  // The clock is credited one second, so 98.5 s of a 100 s song counts as 99.5 % and earns 3
  // stars. The limits are strict: exactly 60 % gives 1 star.
  const double p = (static_cast<double>(clock) + 1.0) / songLength * 100.0;
  if (p > 99) return 3;
  if (p > 60) return 2;
  if (p > 30) return 1;
  return 0;
}

int ClampScore(int64_t score) {
  return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int>::max()));
}

int LaneOfNote(int noteId) {
  // Id 6 lands in lane 2; id -5 leaves -1, which is clamped to lane 0.
  return std::clamp(noteId % 4, 0, 3);
}

}  // namespace judging
