/*
 * Advances a loading percentage by one random table step per call.
 */
#include "game/core/FakeProgress.h"

#include <algorithm>

#include "engine/core/Random.h"

int FakeProgress::Step(int progress) {
  if (progress > 98) return progress;
  int index = engine::Random::Range(0, static_cast<int>(progressSteps.size()));
  // The cap matters from 95 up: 98 plus 5 gives 99.
  return std::min(99, progress + progressSteps[static_cast<size_t>(index)]);
}
