/*
 * Fills the ball store with cells and keeps the stored choice valid. Start runs loadBallInfo,
 * which rebuilds the cells from the price list and the player's stored unlocks, then marks the
 * chosen ball. Cells are added in id order without gaps, so a ball's id is also its index in
 * cells_, and cellFor depends on that. The diamond count is passed on through updateDiamondNum,
 * both to the label and to listeners.
 */
#include "game/ui/StoreController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameStatic.h"
#include "game/core/GameUtils.h"
#include "game/ui/BallInfo.h"

namespace {

// Entry id mod kLookCycle of a list, or null past its end.
template <typename T>
const T* LookEntry(const std::vector<T>& list, int id) {
  // A negative id has to stop here, as its remainder would turn into a huge index. Otherwise id 12
  // gives entry 2, and id 8 in a list of 7 gives null.
  if (id < 0) return nullptr;
  const size_t i = static_cast<size_t>(id % StoreController::kLookCycle);
  return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

void StoreController::Start() {
  loadBallInfo();
}

int StoreController::OfferedCount() const {
  // With ballCount 7 and 5 prices this gives 5, and a negative ballCount gives 0, so ids below the
  // result can index ballsPrice.
  return std::clamp(ballCount, 0, static_cast<int>(ballsPrice.size()));
}

// A ball that meets several of the conditions counts once. With prices 0, 100, 200, 300, ball 2
// chosen and also unlocked, the result is 2: balls 0 and 2.
int StoreController::OwnedCount() const {
  const int chosen = GameStatic::getBallSelected();
  int owned = 0;
  for (int i = 0; i < OfferedCount(); ++i)
    if (i == chosen || ballsPrice[static_cast<size_t>(i)] <= 0 || GameStatic::isUnlockBall(i))
      ++owned;
  return owned;
}

void StoreController::loadBallInfo() {
  // Removing the old cells first lets this run again without doubling the list. A reference may
  // already be empty if its cell was destroyed elsewhere.
  for (auto& cell : cells_)
    if (cell) engine::GameObject::DestroyImmediate(cell->gameObject());
  cells_.clear();
  if (!ballContainer || !ballStoreTemplate) {
    engine::Log::Warning("Ball store: no cell container or template");
    return;
  }
  if (OfferedCount() < ballCount)
    engine::Log::Warning("Ball store: " + std::to_string(ballCount) + " balls but " +
                         std::to_string(ballsPrice.size()) + " prices");
  for (int i = 0; i < OfferedCount(); ++i) {
    auto* cell = ImageUtils::InstantiateUnder<BallInfo>(ballStoreTemplate,
                                                        ballContainer->transform(), false);
    if (!cell) {
      engine::Log::Warning("Ball store: the cell template carries no BallInfo");
      return;
    }
    cell->gameObject()->SetName(kCellName + std::to_string(i));
    // The link back is set before setInfo, so it is already there when setInfo runs.
    cell->store = this;
    // A ball bought before shows as owned, not with its price again.
    const BallState state = GameStatic::isUnlockBall(i) ? BallState::UNSELECTED : BallState::LOCKED;
    cell->setInfo(i, std::max(0, ballsPrice[static_cast<size_t>(i)]), BallSprite(i), state);
    cells_.emplace_back(cell);
  }
  // Past this point cells_.front() is valid, which the fallback to ball 0 relies on.
  if (cells_.empty()) return;
  // The chosen cell is marked after the loop, over its first state. A stored id of 9 with 7 cells
  // finds none, so 0 is saved and cell 0 marked.
  BallInfo* chosen = cellFor(GameStatic::getBallSelected());
  if (!chosen) {
    engine::Log::Warning("Ball store: stored ball " +
                         std::to_string(GameStatic::getBallSelected()) +
                         " is not offered; ball 0 is chosen");
    GameStatic::saveBallSelected(0);
    chosen = cells_.front().get();
  }
  chosen->updateState(BallState::SELECTED);
}

void StoreController::showSelectedBallMenu() {
  gameObject()->SetActive(true);
  // The count is read again at each opening, since it may have changed while the menu was hidden.
  updateDiamondNum(GameStatic::getNumDiamond());
}

void StoreController::hideSelectedBallMenu() {
  gameObject()->SetActive(false);
}

void StoreController::updateDiamondNum(int diamonds) {
  if (diamondText) diamondText->SetText(std::to_string(diamonds));
  // Listeners are told at each opening of the menu too, not just when the number changes. A
  // listener must not call updateDiamondNum, or the two would call each other without end.
  onDiamondChanged.Invoke(diamonds);
}

BallInfo* StoreController::cellFor(int id) const {
  // An id outside the built cells gives null, so callers have to test the result.
  if (id < 0 || static_cast<size_t>(id) >= cells_.size()) return nullptr;
  return cells_[static_cast<size_t>(id)].get();
}

engine::SpriteRef StoreController::BallSprite(int id) const {
  const engine::SpriteRef* s = LookEntry(ballsSprite, id);
  return s ? *s : nullptr;
}

engine::Color StoreController::BallColor(int id) const {
  const engine::Color* c = LookEntry(ballsColor, id);
  return c ? *c : engine::Color::White();
}
