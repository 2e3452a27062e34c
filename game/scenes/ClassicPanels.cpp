/*
 * Opens, closes and refreshes the classic screen's panels, passing over those that are not set.
 * The name panel serves two flows told apart by signingIn_: signInWithName sets it, and
 * OnNameChanged reads it to either connect and open the rank board or just refresh an open board.
 */
#include "game/scenes/ClassicPanels.h"

#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Utf8.h"
#include "game/catalogue/PlayerRankBoard.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/core/GameStatic.h"
#include "game/ui/RatePopup.h"
#include "game/ui/StoreController.h"
#include "game/ui/Toast.h"
#include "game/ui/Tutorial.h"

namespace {

// A panel under a hidden parent counts as closed, and so does a null one.
bool Open(engine::GameObject* go) {
  return go && go->activeInHierarchy();
}

// Locked songs count too; without the global state the total is 0.
int TotalStars() {
  if (!GameStatic::ins) return 0;
  int stars = 0;
  for (const auto& list :
       {GameStatic::ins->getListSongUnLocked(), GameStatic::ins->getListSongLocked()})
    for (const Song& song : list) stars += GameStatic::getHighScoreStar(song.id);
  return stars;
}

std::string AccountId() {
  const std::string name = engine::GameServices::Instance().PlayerName();
  return name.empty() ? "VellumKeys" : name;
}

}  // namespace

void ClassicPanels::Start() {
  if (tutorialOnFirstVisit) ShowTutorialOnFirstVisit();
}

void ClassicPanels::showTutorial() {
  // Recorded before the pages open, so leaving them halfway still counts as seen.
  GameStatic::setTutorial(1);
  if (tutorial) tutorial->show();
}

void ClassicPanels::ShowTutorialOnFirstVisit() {
  if (!GameStatic::isTutorial()) showTutorial();
}

void ClassicPanels::openStore() {
  if (store) store->showSelectedBallMenu();
}

void ClassicPanels::openRankBoard() {
  // Rebuilt at each opening, since the name or stars may have changed.
  RefreshPlayerRow();
  if (rankBoard) rankBoard->SetActive(true);
}

void ClassicPanels::closeRankBoard() {
  if (rankBoard) rankBoard->SetActive(false);
}

void ClassicPanels::openNamePanel() {
  // Drops a sign-in left unfinished, so a name entered now is a plain rename.
  signingIn_ = false;
  if (!namePanel) return;
  const std::string stored = UserUpdateController::StoredName();
  if (stored.empty()) {
    namePanel->Show(AccountId());
  } else {
    namePanel->Show();
    if (namePanel->inputText) namePanel->inputText->SetText(stored);
  }
}

void ClassicPanels::signInWithName() {
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kSignInFailedMessage);
  openNamePanel();
  // Must follow openNamePanel, which clears the flag.
  signingIn_ = true;
}

void ClassicPanels::OnNameChanged(const std::string& name) {
  if (signingIn_) {
    signingIn_ = false;
    // The name is stored before connecting, so it is already in place when the attempt starts.
    engine::PlayerPrefs::SetString(engine::LocalGameServices::kPlayerNameKey, name);
    engine::PlayerPrefs::Save();
    // The answer may come after this component is gone; the Ref then tests false and nothing
    // opens.
    engine::Ref<ClassicPanels> self(this);
    GameStatic::ConnectToGooglePlayService([self](bool ok) {
      if (self && ok) self->openRankBoard();
    });
    return;
  }
  if (rankBoard && rankBoard->activeSelf()) openRankBoard();
}

bool ClassicPanels::closeTopPanel() {
  // One panel closes per call, topmost first: with the name panel over the rank board, the first
  // back key closes the name panel and the second the board.
  if (namePanel && Open(namePanel->container.get())) {
    signingIn_ = false;
    namePanel->Hide();
    return true;
  }
  if (ratePopup && ratePopup->isShow()) {
    ratePopup->NotRate();
    return true;
  }
  if (tutorial && tutorial->IsShown()) {
    tutorial->hide();
    tutorial->init();
    return true;
  }
  if (store && Open(store->gameObject())) {
    store->hideSelectedBallMenu();
    return true;
  }
  if (Open(rankBoard.get())) {
    closeRankBoard();
    return true;
  }
  return false;
}

void ClassicPanels::PublishTo(GameStatic& state) const {
  state.storeController = store;
  state.tutorial = tutorial;
  state.ratePopup = ratePopup;
}

void ClassicPanels::RefreshPlayerRow() {
  if (!playerRow) return;
  const std::string stored = UserUpdateController::StoredName();
  // A stored name is used whole. Otherwise the prefix is joined to the first kIdCharacters
  // characters of the account id, cut with the UTF-8 helper because a byte cut could split a
  // letter.
  const std::string name =
      stored.empty()
          ? UserUpdateController::kNamePrefix +
                engine::utf8::Substring(AccountId(), 0, UserUpdateController::kIdCharacters)
          : stored;
  playerRow->setPlayerRankInfo(name, 1, TotalStars());
  playerRow->setVisible(true);
}
