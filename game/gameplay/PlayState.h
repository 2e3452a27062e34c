#pragma once
// States of a play session and the judgement of a hit.
#include <cstdint>

enum class PlayState : int32_t {
  PREPARING = 0,
  PLAYING = 1,
  PAUSE = 2,
  GAME_OVER = 3,
  PRE_GAME_OVER = 4
};

enum class HitJudgement : int32_t { PERFECT = 0, GOOD = 1, COOL = 2, BAD = 3 };

const char* PlayStateName(PlayState state);
