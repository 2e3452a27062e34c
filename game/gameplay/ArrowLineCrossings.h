#pragma once
// Finds the moment each note box's head (its middle) passes the middle of the tap line. The
// caller stamps each frame with its own clocks; a crossing carries them interpolated to where
// the head met the line, so one frame's jump does not round the moment.
#include <array>
#include <map>
#include <vector>

class GameController;

class ArrowLineCrossings {
 public:
  using Stamps = std::array<double, 2>;
  struct Crossing {
    float noteTime;
    Stamps at;
  };

  std::vector<Crossing> Step(GameController& session, const Stamps& now);

 private:
  struct Last {
    float head;
    Stamps stamps;
  };
  std::map<int, Last> last_;
};
