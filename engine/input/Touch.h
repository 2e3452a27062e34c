#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels from the bottom-left
  Vec2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  double timestamp = 0;  // Input::Now() seconds when the last change happened
  int tapCount = 1;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
