#pragma once
// One row of a ranking: place, player name and trophies.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PlayerRankBoard : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rankNumber, rankName, trophyNumber;

  void setPlayerRankInfo(const std::optional<std::string>& name, int rank, int trophies);
  void setVisible(bool visible);
};
