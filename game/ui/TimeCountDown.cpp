/*
 * Counts down by the real clock in steps of at least updateInterval, rewriting the label and
 * calling back when the shown second falls and when the time has run out. StartRun sets up a run
 * and Update carries it on.
 */
#include "game/ui/TimeCountDown.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/core/GameUtils.h"

// Rounds up, so 2.3 seconds left shows as 3.
int TimeCountDown::ShownSecond(float t) {
  return std::max(0, static_cast<int>(std::ceil(t)));
}

void TimeCountDown::Start() {
  if (!text) text = GetComponent<engine::ui::Text>();
  if (time > 0 && !isRunning) StartRun(static_cast<int>(time));
}

void TimeCountDown::StartRun(int seconds, std::function<void(bool)> finish,
                             std::function<void(int)> second) {
  ++runId_;
  time = static_cast<float>(seconds);
  lastTickTime = engine::Time::realtimeAsDouble();
  isRunning = true;
  updateText = true;
  if (!text) text = GetComponent<engine::ui::Text>();
  WriteLabel();
  onFinish = std::move(finish);
  onSecond = std::move(second);
  lastWholeSecond = seconds;
}

void TimeCountDown::Update() {
  if (!isRunning) return;
  // The end is handled in the Update after the step that took time below 0.
  if (time < 0) {
    isRunning = false;
    int run = runId_;
    if (onFinish) onFinish(true);
    if (run == runId_ || !isRunning) return;  // unless the callback started a new run
  }
  double now = engine::Time::realtimeAsDouble();
  if (now >= lastTickTime + updateInterval) {
    // Subtracts the time that really passed, not the interval, so late frames do not slow the
    // countdown.
    time -= static_cast<float>(now - lastTickTime);
    int second = ShownSecond(time);
    // After a long frame seconds can be skipped: a fall from 5 to 2 calls onSecond once, with 2.
    if (second < lastWholeSecond) {
      lastWholeSecond = second;
      if (onSecond) onSecond(lastWholeSecond);
    }
    WriteLabel();
    lastTickTime = now;
  }
}

void TimeCountDown::setText(const std::string& value) {
  if (text) text->SetText(value);
}

void TimeCountDown::WriteLabel() {
  if (!updateText) return;
  int second = ShownSecond(time);
  std::string value = isTimeFormat ? GameUtils::FormatDuration(second) : std::to_string(second);
  setText(prefixTxt + value + endTxt);
}
