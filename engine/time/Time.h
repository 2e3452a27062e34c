#pragma once
// Frame time. The world fills a TimeState every frame from its clock; game
// code reads it through the static Time accessors.
#include <chrono>
#include <memory>

namespace engine {

struct TimeState {
  double time = 0;                 // scaled seconds since start
  double unscaledTime = 0;         // seconds since start, time scale ignored
  double realtimeSinceStartup = 0;
  double levelLoadTime = 0;        // `time` when the active scene was loaded
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  long long frameCount = 0;
  int targetFrameRate = 60;
};

// Where a frame's length comes from.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since the previous call (the first call returns one step).
  virtual double NextFrameSeconds() = 0;
  // Real seconds since the clock was made.
  virtual double Realtime() const = 0;
  virtual bool IsManual() const { return false; }
};

// Steady clock for windowed play.
class RealClock : public FrameClock {
 public:
  RealClock();
  double NextFrameSeconds() override;
  double Realtime() const override;

 private:
  std::chrono::steady_clock::time_point start_, last_;
  bool first_ = true;
};

// Fixed steps for tests and headless runs: every frame lasts `step` seconds
// and real time advances with the steps, so runs are repeatable.
class ManualClock : public FrameClock {
 public:
  explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
  double NextFrameSeconds() override;
  double Realtime() const override { return realtime_; }
  bool IsManual() const override { return true; }
  void SetStep(double step) { step_ = step; }
  double step() const { return step_; }

 private:
  double step_;
  double realtime_ = 0;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Double-precision reads for clocks that must not lose precision over long runs.
  static double timeAsDouble();
  static double realtimeAsDouble();
};

}  // namespace engine
