#pragma once
// The full-screen ad the simulated networks show: a card, a count-down, a close
// button that works once the count-down has run out and, for rewarded formats,
// a skip button that closes early and forfeits the reward. Shows asked for
// while one is up wait their turn. Not thread-safe: the simulator locks it.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct AdShow {
  std::string title;    // "Rewarded video"
  std::string network;  // which network shows it
  bool rewarded = false;
  // Raised on the networks' event thread.
  std::function<void()> opened;
  std::function<void()> earned;              // rewarded: the count-down ran out
  std::function<void(bool skipped)> closed;  // skipped: closed before the reward
};

using AdTasks = std::vector<std::function<void()>>;

class AdPanel {
 public:
  struct Layout {
    Rect close, skip, card, progress;
  };
  // Where things are on a screen of this size (pixels, origin top-left).
  static Layout LayoutFor(float width, float height);

  explicit AdPanel(double adSeconds) : adSeconds_(adSeconds) {}

  // The tasks to raise are appended to `out`.
  void Enqueue(AdShow show, double now, AdTasks& out);
  void Advance(double now, AdTasks& out);
  // A press at a screen point (pixels from the top-left).
  void Press(Vec2 point, Vec2 screenSize, double now, AdTasks& out);
  // The back key: closes an ad whose count-down has run out, as its close button would.
  void Back(double now, AdTasks& out);

  bool visible() const { return !queue_.empty(); }
  bool showingRewarded() const { return visible() && queue_.front().rewarded; }
  const std::string& title() const;
  const std::string& network() const;
  // Seconds left on the count-down of the ad that is up (0 when none).
  double Remaining(double now) const;
  void Draw(Renderer& renderer, double now) const;
  // Drops every show without raising anything (shutdown).
  void Clear() { queue_.clear(); }

 private:
  void BringUp(double now, AdTasks& out);
  void CloseCurrent(bool skipped, double now, AdTasks& out);

  double adSeconds_;
  std::deque<AdShow> queue_;  // front is on screen
  double shownAt_ = 0;
  bool earnedSent_ = false;
};

}  // namespace engine
