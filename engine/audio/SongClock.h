#pragma once
// Smooth play position for a source on a real-time device. The mixer reports
// the position at each buffer and when that buffer was rendered; between
// buffers the clock runs on the monotonic clock at the playback rate times the
// pace the driver really keeps, eases toward the reported position (the less
// late of the last two reports), and never runs backwards.
#include <cstdint>
#include <optional>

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
  // Time constant of the pull toward the reported position, under one buffer of 256
  // frames: a driver whose buffers drift (SDL's dummy driver sleeps whole milliseconds
  // and never catches up a late wake, so its position wanders) is followed closely; a
  // steady card's late wakes are already left out by taking the less late report.
  static constexpr double kPullSeconds = 0.004;
  // Two reports whose positions and stamps disagree by more than this are not of one
  // steady run (a pause, a pitch change): only the newest counts.
  static constexpr double kLateSeconds = 0.02;
  // How slowly the driver's own pace is learnt (the dummy driver runs 2-4 % fast), and
  // how far from the nominal rate it may be.
  static constexpr double kPaceSeconds = 1.0;
  static constexpr double kMaxPaceShift = 0.25;

 private:
  struct Report {
    double position = 0;
    int64_t stampNs = 0;
  };
  static double Ahead(const Report& r, double speed, int64_t nowNs);

  bool initialised_ = false;
  Report newest_;
  std::optional<Report> older_;
  double value_ = 0;
  double pace_ = 1;  // consumed clip seconds per nominal clip second
  int64_t lastNs_ = 0;
};

}  // namespace engine
