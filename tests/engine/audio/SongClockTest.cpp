// The interpolated song clock: smooth, never backwards, close to the consumed samples.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/audio/SongClock.h"

using namespace engine;

namespace {

constexpr int64_t kMs = 1000000;

// Buffers of 512 frames at 48 kHz reported with jittery timestamps; the game reads the
// clock every 16.7 ms frame and in between.
TEST(SongClock, StaysNearTheConsumedPositionAndNeverGoesBack) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int64_t> jitter(-2 * kMs, 2 * kMs);
  const double bufferSeconds = 512.0 / 48000;
  SongClock clock;
  double last = -1, worst = 0;
  for (int64_t now = 0; now < 3000 * kMs; now += kMs) {
    // The last buffer started at a multiple of the buffer length, reported a little off.
    int64_t index = static_cast<int64_t>(now * 1e-9 / bufferSeconds);
    int64_t stamp = static_cast<int64_t>(index * bufferSeconds * 1e9) + jitter(rng);
    if (stamp > now) stamp = now;
    double consumed = index * bufferSeconds;
    double t = clock.Sample(consumed, stamp, 1.0, now);
    ASSERT_GE(t, last) << "went backwards at " << now;
    last = t;
    if (now > 200 * kMs) worst = std::max(worst, std::fabs(t - now * 1e-9));
  }
  EXPECT_LT(worst, 0.004);
}

TEST(SongClock, FollowsJumpsAndRatesAndResets) {
  struct Case {
    const char* label;
    double rate;
    double jumpTo;  // reported position after 100 ms
    double expectedAt200ms;
  };
  const Case cases[] = {
      {"plain", 1.0, 0.1, 0.2},
      {"double speed", 2.0, 0.2, 0.4},
      {"forward seek is followed at once", 1.0, 5.1, 5.2},
      {"backward jump holds instead of rewinding", 1.0, 0.0, 0.2},
  };
  for (const Case& c : cases) {
    SongClock clock;
    clock.Sample(0, 0, c.rate, 0);
    clock.Sample(c.jumpTo, 100 * kMs, c.rate, 100 * kMs);
    double t = clock.Sample(c.jumpTo, 100 * kMs, c.rate, 200 * kMs);
    if (c.jumpTo == 0.0) {
      EXPECT_GE(t, 0.1 * c.rate) << c.label;
    } else {
      EXPECT_NEAR(t, c.expectedAt200ms, 0.01) << c.label;
    }
  }
  SongClock clock;
  clock.Sample(10, 0, 1, 0);
  clock.Reset();
  EXPECT_DOUBLE_EQ(clock.Sample(1, 0, 1, 0), 1.0);  // after a seek it may start earlier
}

}  // namespace
