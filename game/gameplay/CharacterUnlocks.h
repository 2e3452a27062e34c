#pragma once
// Songs whose second character is open from the start. The character select
// screen lists the same ids.
#include <string>
#include <vector>

inline const std::vector<std::string>& DefaultCharacterUnlockSongIds() {
  static const std::vector<std::string> ids = {"tutorial", "warmup"};
  return ids;
}
