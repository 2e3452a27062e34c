#pragma once
// A label showing the stored best score under a key (a song id, "week-3"),
// hidden while there is none.
#include <string>

#include "engine/core/Component.h"
#include "game/gameplay/HighScoreLabel.h"

class HighScore : public engine::Component, public IHighScoreLabel {
 public:
  std::string id;

  void Start() override;
  void RefreshInfo(const std::string& key) override;
  // "Highscore: 1,234,567".
  static std::string LabelText(int best);
};
