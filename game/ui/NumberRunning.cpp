/*
 * Moves numFrom towards numTo by a fixed whole step per Update and rewrites the label each time.
 * startRun derives the step from the frame time at that moment, so the real duration shifts with
 * the frame rate.
 */
#include "game/ui/NumberRunning.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "game/core/GameUtils.h"

void NumberRunning::Start() {
  if (!text) text = GetComponent<engine::ui::Text>();
}

std::string NumberRunning::FormatNumber(double value, bool dotFormat) {
  if (dotFormat) return GameUtils::FormatThousands(value);
  char buf[64];
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", value);
  else
    std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

void NumberRunning::startRun(double from, double to, float duration, std::function<void()> done) {
  numFrom = from;
  numTo = to;
  onDone = std::move(done);
  doneAtStart_ = false;
  if (duration <= 0) {
    // Nothing to spread over: land on the target at once and report it once.
    numFrom = numTo;
    isRunning = false;
    WriteLabel();
    if (onDone) onDone();
    return;
  }
  double frame = engine::Time::deltaTime();
  double perFrame = frame > 0 ? (to - from) / (duration / frame) : 0;
  // From 0 to 1000 over 1 s at 0.02 s a frame is 50 frames, so step 20. A step that truncates to 0
  // becomes 1 or -1, so small counts still move.
  step = static_cast<int>(std::trunc(perFrame));
  if (step == 0) step = from < to ? 1 : (from > to ? -1 : 0);
  isRunning = true;
  if (from == to) {
    // Equal ends report now; the flag keeps the next Update from reporting again.
    doneAtStart_ = true;
    if (onDone) onDone();
  }
}

void NumberRunning::Update() {
  if (!isRunning) return;
  // The last stretch lands on numTo exactly instead of stepping past it.
  if ((step > 0 && numFrom < numTo - step) || (step <= 0 && numFrom > numTo - step)) {
    numFrom += step;
  } else {
    numFrom = numTo;
    isRunning = false;
    if (!doneAtStart_ && onDone) onDone();
  }
  WriteLabel();
}

void NumberRunning::setText(const std::string& value) {
  if (text) text->SetText(value);
}

void NumberRunning::WriteLabel() {
  setText(prefix + FormatNumber(numFrom, isDotFormat) + suffix);
}
