#pragma once
// The loading overlays' percentage: rises by a random step from a table each frame and
// never passes 99 until the overlay is ended.
#include <array>
#include <string>

class FakeProgress {
 public:
  static constexpr std::array<int, 18> progressSteps{0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 1, 2, 3, 4, 5};
  // One frame's step: progress <= 98 rises by a random table entry, capped at 99.
  static int Step(int progress);
  static std::string Label(int progress, const std::string& suffix) {
    return std::to_string(progress) + suffix;
  }
};
