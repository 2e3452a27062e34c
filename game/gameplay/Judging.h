#pragma once
// The arithmetic of judging, scoring and health, kept free of scene objects.
#include <cstdint>

#include "game/gameplay/PlayState.h"

namespace judging {
// Distance of a box's anchor from the tap line (box y - line y), bounds included.
HitJudgement JudgeDistance(float d);
// Bonus points of a judgement; a PERFECT adds the running combo.
int ScoreTouchedBonus(HitJudgement j, int combo);
// Units a box of `length` world units counts for: clamp(ceil(length / unit * 0.5), 1, maxUnits).
int LengthUnits(float length, float unit, int maxUnits);
// Points of a released box.
int BoxScore(bool isLong, float heldLength, float unit, HitJudgement j, int combo, int difficulty);
// Share of the judged notes that were hit, as a percentage with two decimals truncated
// toward zero; 100 before any note is judged. Always within 0..100.
float Accuracy(int judged, int misses);
// Stars 0..3 from the share of the song played.
int StarsFromPosition(float clock, float songLength);
// A session score for the places that keep an int (stored bests, analytics): saturated.
int ClampScore(int64_t score);
// Lane of a note id: remainder with the id's sign, clamped to 0..3.
int LaneOfNote(int noteId);
}  // namespace judging
