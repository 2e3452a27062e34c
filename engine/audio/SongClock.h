#pragma once
// Smooth play position for a source on a real-time device. The mixer reports
// the position at each buffer and when that buffer was rendered; between
// buffers the clock runs on the monotonic clock at the playback rate, eases
// toward the reported position, and never runs backwards.
#include <cstdint>

namespace engine {

class SongClock {
 public:
  // Forget the history (after a seek, play, stop or clip change).
  void Reset() { initialised_ = false; }

  // positionAtStamp: seconds of the clip at the start of the last buffer, rendered at
  // stampNs (steady clock); rate: clip seconds per real second; nowNs: the caller's time.
  double Sample(double positionAtStamp, int64_t stampNs, double rate, int64_t nowNs);

  // Larger gaps than this are taken as a jump (a stall or a seek) and followed at once.
  static constexpr double kSnapSeconds = 0.08;
  // Time constant of the pull toward the reported position.
  static constexpr double kPullSeconds = 0.05;

 private:
  bool initialised_ = false;
  double value_ = 0;
  int64_t lastNs_ = 0;
};

}  // namespace engine
