/*
 * Supplies frame lengths from a real or a stepped clock, and gives static access to the current
 * world's time. The Time getters look up World::Current() on each call, so they follow whichever
 * world is current and fall back to defaults when there is none; the setters then do nothing.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()), last_(start_) {}

double RealClock::NextFrameSeconds() {
  auto now = std::chrono::steady_clock::now();
  if (first_) {
    first_ = false;
    last_ = now;
    // No earlier frame exists to measure from, so a nominal step is returned. Time spent between
    // construction and this call stays out of the frame length but counts in Realtime().
    return 1.0 / 60.0;
  }
  double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

double RealClock::Realtime() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ManualClock::NextFrameSeconds() {
  realtime_ += step_;
  return step_;
}

namespace {
const TimeState& State() {
  // Without a world, readers see the TimeState defaults: zero times, a scale of 1 and a target of
  // 60.
  static const TimeState empty;
  World* w = World::Current();
  return w ? w->time() : empty;
}
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() {
  World* w = World::Current();
  return w ? static_cast<float>(w->Realtime()) : 0.0f;
}
float Time::timeSinceLevelLoad() {
  // Subtracted as doubles before narrowing, so a short time since loading stays precise even late
  // in a long run.
  return static_cast<float>(State().time - State().levelLoadTime);
}
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
  // Negative scales are clamped to 0, which is a full stop rather than time running backwards.
  if (World* w = World::Current()) w->time().timeScale = std::max(0.0f, scale);
}
long long Time::frameCount() { return State().frameCount; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) {
  if (World* w = World::Current()) w->time().targetFrameRate = fps;
}
double Time::timeAsDouble() { return State().time; }
double Time::realtimeAsDouble() {
  World* w = World::Current();
  return w ? w->Realtime() : 0.0;
}

}  // namespace engine
