#include "engine/audio/SongClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

double SongClock::Ahead(const Report& r, double speed, int64_t nowNs) {
  return r.position + std::max<int64_t>(0, nowNs - r.stampNs) * 1e-9 * speed;
}

double SongClock::Sample(double positionAtStamp, int64_t stampNs, double rate, int64_t nowNs) {
  if (!initialised_ || nowNs < lastNs_) {
    initialised_ = true;
    pace_ = 1;
    newest_ = {positionAtStamp, stampNs};
    older_.reset();
    value_ = Ahead(newest_, rate, nowNs);
    lastNs_ = nowNs;
    return value_;
  }
  if (stampNs != newest_.stampNs) {
    older_ = newest_;
    newest_ = {positionAtStamp, stampNs};
  }
  const double speed = rate * pace_;
  // Where the consumed samples say the song is now. A report is stamped when the audio
  // thread ran, which may be late but never early: of the last two, the one that puts
  // the song further along is the truer one, as long as the two agree on the pace.
  double target = Ahead(newest_, speed, nowNs);
  if (older_) {
    const double disagreement =
        (newest_.position - older_->position) - (newest_.stampNs - older_->stampNs) * 1e-9 * speed;
    if (std::fabs(disagreement) < kLateSeconds)
      target = std::max(target, Ahead(*older_, speed, nowNs));
  }
  double dt = (nowNs - lastNs_) * 1e-9;
  lastNs_ = nowNs;
  double predicted = value_ + dt * speed;
  double error = target - predicted;
  double next;
  if (std::fabs(error) > kSnapSeconds) {
    next = target;
    pace_ = 1;
  } else {
    double pull = 1.0 - std::exp(-dt / kPullSeconds);
    next = predicted + error * pull;
    // What the pull leaves over time is the driver's own pace: learn it slowly.
    if (rate > 0)
      pace_ = std::clamp(pace_ + error / rate * dt / (kPullSeconds * kPaceSeconds),
                         1 - kMaxPaceShift, 1 + kMaxPaceShift);
  }
  // A playing song never goes back in time; a late buffer only slows the clock.
  value_ = std::max(value_, next);
  return value_;
}

}  // namespace engine
