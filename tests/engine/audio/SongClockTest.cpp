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

// Buffers of 256 frames, the clock read every half millisecond. A card keeps its own
// steady pace: a buffer reported late (the audio thread woke late) still played on time.
// SDL's dummy driver asks for each buffer 5 ms and a little after the last one (whole-
// millisecond sleeps) and never catches up a late wake, so its position wanders. Either
// way the clock stays close to the consumed position and never runs backwards.
TEST(SongClock, FollowsTheConsumedPositionThroughLateReports) {
  struct Case {
    const char* label;
    double gapMs, gapSpreadMs;  // time between buffers
    double lateEvery, lateMs;   // chance that a buffer is reported late, and by how much
    bool catchesUp;             // a late buffer still played on time
    double rmsMs;
  };
  const double nominalMs = 256000.0 / 48000;
  const Case cases[] = {
      {"a steady card", nominalMs, 0, 0.3, 2.0, true, 0.2},
      {"the dummy driver, idle", 5.05, 0.3, 0, 0, false, 0.15},
      {"the dummy driver, loaded", 5.05, 0.3, 0.03, 5.0, false, 0.8},
  };
  for (const Case& c : cases) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    const double held = 256.0 / 48000;  // clip seconds in one buffer
    SongClock clock;
    int64_t k = 0, start = 0, stamp = 0, next = static_cast<int64_t>(c.gapMs * kMs);
    double last = -1, sumSq = 0;
    int n = 0;
    for (int64_t now = 0; now < 4000 * kMs; now += kMs / 2) {
      while (next <= now) {
        start = next;
        ++k;
        const double late = unit(rng) < c.lateEvery ? c.lateMs * unit(rng) : 0;
        stamp = start + static_cast<int64_t>(late * kMs);
        if (!c.catchesUp) start = stamp;
        next = start + static_cast<int64_t>((c.gapMs + c.gapSpreadMs * unit(rng)) * kMs);
      }
      if (stamp > now) continue;  // not reported yet
      const double t = clock.Sample(k * held, stamp, 1.0, now);
      ASSERT_GE(t, last) << c.label;
      last = t;
      const double consumed = k * held + (now - start) * 1e-9;
      if (now > 500 * kMs) {
        sumSq += (t - consumed) * (t - consumed);
        ++n;
      }
    }
    EXPECT_LT(std::sqrt(sumSq / n) * 1000, c.rmsMs) << c.label;
  }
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
