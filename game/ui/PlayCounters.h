#pragma once
// The small set of stored play counters. Reads default to 0; every write is flushed at once.
#include <string>

class PlayCounters {
 public:
  // Raised by one each time the home screen starts.
  static constexpr const char* kTimesPlayedGame = "number_time_play_game";

  static int Get(const std::string& key);
  // Adds one, stores it and returns the new value.
  static int Increment(const std::string& key);
};
