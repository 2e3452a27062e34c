#pragma once
// The week panel's best-score label: "Highscore: " and the stored best under the key it is
// given, hidden while that best is 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HighScoreLabel.h"

class WeekBestScore : public engine::Component, public IHighScoreLabel {
 public:
  engine::Ref<engine::ui::Text> label;

  void RefreshInfo(const std::string& key) override;
};
