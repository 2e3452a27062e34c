#include "engine/audio/SongClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

double SongClock::Sample(double positionAtStamp, int64_t stampNs, double rate, int64_t nowNs) {
  // Where the consumed samples say the song is now.
  double target = positionAtStamp + std::max<int64_t>(0, nowNs - stampNs) * 1e-9 * rate;
  if (!initialised_ || nowNs < lastNs_) {
    initialised_ = true;
    value_ = target;
    lastNs_ = nowNs;
    return value_;
  }
  double dt = (nowNs - lastNs_) * 1e-9;
  lastNs_ = nowNs;
  double predicted = value_ + dt * rate;
  double error = target - predicted;
  double next;
  if (std::fabs(error) > kSnapSeconds) {
    next = target;
  } else {
    double pull = 1.0 - std::exp(-dt / kPullSeconds);
    next = predicted + error * pull;
  }
  // A playing song never goes back in time; a late buffer only slows the clock.
  value_ = std::max(value_, next);
  return value_;
}

}  // namespace engine
