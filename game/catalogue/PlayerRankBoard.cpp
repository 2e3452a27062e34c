/*
 * Fills the labels of one ranking row, skipping a label that is not set and showing a missing name
 * as empty text, and shows or hides the row.
 */
#include "game/catalogue/PlayerRankBoard.h"

#include "engine/core/GameObject.h"

void PlayerRankBoard::setPlayerRankInfo(const std::optional<std::string>& name, int rank,
                                        int trophies) {
  if (rankName) rankName->SetText(name.value_or(""));
  if (rankNumber) rankNumber->SetText(std::to_string(rank));
  if (trophyNumber) trophyNumber->SetText(std::to_string(trophies));
}

void PlayerRankBoard::setVisible(bool visible) {
  gameObject()->SetActive(visible);
}
