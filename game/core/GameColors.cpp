/*
 * Maps a count to one of 14 bands, and the band to a colour in the component's list.
 */
#include "game/core/GameColors.h"

int GameColors::BoxColorIndex(int count) {
  // Counts 1 to 5 have a band each; later bands widen, so 17 gives 7.
  if (count >= 1 && count <= 5) return count - 1;
  if (count <= 9) return 5;  // 6-9, and 0 and below
  if (count <= 14) return 6;
  if (count <= 19) return 7;
  if (count <= 29) return 8;
  if (count <= 39) return 9;
  if (count <= 49) return 10;
  if (count <= 69) return 11;
  if (count <= 99) return 12;
  return 13;
}

engine::Color GameColors::getBoxColor(int count) const {
  const size_t i = static_cast<size_t>(BoxColorIndex(count));
  return i < boxColors.size() ? boxColors[i] : engine::Color::White();
}
