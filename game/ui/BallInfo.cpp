/*
 * Fills one store cell and handles its tap. setInfo stores the data and passes the state to
 * updateState, which alone switches the labels and marks. selectBall reads and writes the saved
 * purchase and choice through GameStatic, then brings this cell, the previously chosen cell and
 * the store's listeners into line.
 */
#include "game/ui/BallInfo.h"

#include <string>
#include "game/ui/Toast.h"

#include "engine/core/GameObject.h"
#include "game/core/CustomDebug.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/ui/StoreController.h"

void BallInfo::setInfo(int ballId, int ballPrice, const engine::SpriteRef& picture,
                       BallState state) {
  price = ballPrice;
  id = ballId;
  if (img) {
    img->sprite = picture;
    img->color = store ? store->BallColor(ballId) : engine::Color::White();
  }
  // Other cells keep their old price text, which does no harm because updateState hides priceObj
  // unless the state is LOCKED.
  if (state == BallState::LOCKED && price != 0 && priceText)
    priceText->SetText(std::to_string(price));
  // A free ball has nothing to buy: it shows as simply not chosen.
  updateState(state == BallState::LOCKED && price == 0 ? BallState::UNSELECTED : state);
}

void BallInfo::updateState(BallState state) {
  state_ = state;
  if (selectedText) {
    selectedText->SetText(state == BallState::LOCKED     ? kLockedText
                          : state == BallState::SELECTED ? kSelectedText
                                                         : "");
  }
  if (priceObj) priceObj->SetActive(state == BallState::LOCKED);
  if (selectedMark) selectedMark->SetActive(state == BallState::SELECTED);
}

void BallInfo::selectBall() {
  if (GameSounds::ins) GameSounds::ins->playButtonClick();
  // Read before the new choice is saved, because the old id is needed below to find the cell that
  // loses its mark.
  const int chosen = GameStatic::getBallSelected();
  if (id == chosen) return;
  if (!GameStatic::isUnlockBall(id)) {
    // A price equal to the balance is enough: with 30 diamonds a ball for 30 is bought, one for 31
    // is refused and nothing is saved.
    if (GameStatic::getNumDiamond() < price) {
      CustomDebug::Log(kNotEnoughDiamond);
      // The log line alone leaves the tap unanswered.
      if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kNotEnoughToast);
      return;
    }
    const int balance = GameStatic::addDiamond(-price);
    GameStatic::unLockBall(id);
    if (store) store->updateDiamondNum(balance);
  }
  if (store) {
    // The old choice may have no cell in this store, so the lookup can come back null.
    if (BallInfo* previous = store->cellFor(chosen)) previous->updateState(BallState::UNSELECTED);
  }
  GameStatic::saveBallSelected(id);
  updateState(BallState::SELECTED);
  if (store) store->onBallChosen.Invoke(id);
}
