#pragma once
// A label that shows the stored best score under a key ("week-3", a song id).
#include <string>

class IHighScoreLabel {
 public:
  virtual ~IHighScoreLabel() = default;
  virtual void RefreshInfo(const std::string& key) = 0;
};
