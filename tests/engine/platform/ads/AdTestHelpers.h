#pragma once
// Shared by the ad simulation tests: a thread-aware event recorder and taps on
// the ad panel through engine::Input.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdSimulator.h"

namespace adtest {

// Records event names and whether any arrived on the main thread.
class Recorder {
 public:
  void Add(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(name);
    if (engine::MainThread::IsMainThread()) onMainThread_ = true;
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  int Count(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (auto& e : events_) n += e == name;
    return n;
  }
  bool anyOnMainThread() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return onMainThread_;
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  bool onMainThread_ = false;
};

// One press at a point given from the top-left, as a player's finger would
// make it, seen by one frame.
inline void Tap(engine::World& world, engine::Vec2 topLeftPoint) {
  const engine::Vec2 size = engine::AdSimulator::ScreenSize();
  const engine::Vec2 p{topLeftPoint.x, size.y - topLeftPoint.y};
  engine::Input::BeginFrame();
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, p);
  world.Step();
  engine::Input::BeginFrame();
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, p);
  world.Step();
  engine::Input::BeginFrame();
}

inline void TapClose(engine::World& world) {
  Tap(world, engine::AdSimulator::CurrentLayout().close.center());
}
inline void TapSkip(engine::World& world) {
  Tap(world, engine::AdSimulator::CurrentLayout().skip.center());
}

}  // namespace adtest
