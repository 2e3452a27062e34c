/*
 * Runs the song menu and both ends of a round: it fills the labels and tab headers, hands a chosen
 * song to SongUI and, when the screen starts again, turns the stored outcome into saved scores, a
 * result dialog and newly opened songs. Start does the wiring and the first drawing, and OnDestroy
 * undoes the list subscriptions. GameStatic holds what both sides of a round share: scores, last
 * song, revival count. Songs opened by a round wait in unlockSongID and unlockSongList, which the
 * unlock screen then works through one at a time.
 */
#include "game/catalogue/MainUI.h"

#include "game/ui/LinkOpening.h"
#include "game/ui/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "engine/platform/GameServices.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/catalogue/SongUI.h"
#include "game/core/AlphaLoading.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/Toast.h"

namespace {

// Scene references may be unset, so an absent object is skipped and callers need no checks of
// their own.
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void PlayCounter(const engine::Ref<engine::Animator>& anim) {
  if (engine::Animator* a = anim.get()) a->Play(MainUI::kScoreAnimation);
}

// Used for log lines only; the index is the song's place as ListSongController reports it.
std::string IndexText(const std::string& id) {
  return std::to_string(ListSongController::GetSongIndex(id));
}

}  // namespace

void MainUI::Start() {
  if (GameStatic::ins) GameStatic::ins->mainUI = this;
  // The callbacks below hold a Ref and test it before use, since the list can raise an event when
  // this screen is already gone.
  engine::Ref<MainUI> self(this);
  if (ListSongController* list = listSongController.get())
    tabHandler_ = list->onTabChanged.Add([self](int tab) {
      if (self) self->OnTabChanged(tab);
    });
  // A song only the server lists is known once the catalogue is in.
  if (ListSongController* list = listSongController.get())
    reloadHandler_ = list->onReload.Add([self] {
      if (self) self->ShowLastSong();
    });
  // Back from a song: the tab the player left, else the one the layout chose.
  const int remembered = ListSongController::lastShownTab();
  // A remembered tab of 0 or less counts as none, so headerTabDefault is used. currentTab starts
  // at -1, which lets this first call get past the "already chosen" check and load the list.
  selectListSong(remembered > 0 ? remembered : headerTabDefault);
  SetActive(continueButton, GameStatic::canContinue());
  // ToggleLabel wants the state before a switch, so the present setting goes in negated: music on
  // gives wasOn = false and the text "Music: On".
  if (musicSettingText)
    musicSettingText->SetText(ToggleLabel("Music", !GameStatic::isMusicEnale()));
  if (soundSettingText)
    soundSettingText->SetText(ToggleLabel("Sound", !GameStatic::isSoundEnale()));
  updateNumberDiamond(GameStatic::getNumDiamond(), false);
  updateNumberBall(numberOfBalls ? numberOfBalls() : 0, false);
  ShowLastSong();
  if (AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();

  if (std::optional<FreePlayOutcome> outcome = ListSongController::TakeFreePlayOutcome()) {
    if (outcome->failedToLoad) {
      HandleGameErrorHappened();
    } else {
      // The song's own screen already offered the revivals; here comes the result.
      if (GameStatic::ins) GameStatic::ins->numberRevival = GameConstants::maxRevivals;
      showGameOver(outcome->songName, outcome->score, outcome->stars, outcome->songId,
                   outcome->speed);
    }
  }
}

// Takes back the two handler ids that Start stored, so the list no longer calls into this screen.
void MainUI::OnDestroy() {
  if (ListSongController* list = listSongController.get()) {
    list->onTabChanged.Remove(tabHandler_);
    list->onReload.Remove(reloadHandler_);
  }
}

// Lights the header whose number equals the tab and turns the others off. A number that matches
// none leaves every header off.
void MainUI::ShowTabHeaders(int tab) {
  const std::pair<engine::Ref<TabHeader>*, int> tabs[] = {
      {&tabAllSongs, ListSongController::ALL_SONGS},
      {&tabFavoriteSongs, ListSongController::FAVOURITE_SONGS},
      {&tabYoutubeSongs, ListSongController::YOUTUBE_SONGS},
      {&tabNewsSongs, ListSongController::NEWS_SONGS}};
  for (const auto& [header, number] : tabs)
    if (TabHeader* h = header->get()) h->setActive(number == tab);
}

// Only the mark and the headers follow here; loadListSong isn't called, because the list has
// already changed its rows. With currentTab updated, a later tap on the same tab is seen as
// already chosen.
void MainUI::OnTabChanged(int tab) {
  // The list moved to another tab by itself (every song unlocked: back to all songs).
  currentTab = tab;
  ShowTabHeaders(tab);
}

void MainUI::selectListSong(int tab) {
  // A tab shows its own songs: the words of an earlier search leave the box with its results
  // (the tab already chosen included, as its rows were the results).
  ListSongController* list = listSongController.get();
  const bool searched = list && list->searchInputField && !list->searchInputField->text().empty();
  if (searched) {
    // Clearing without notification keeps the box's change event from firing for an edit the
    // player didn't make.
    list->searchInputField->SetTextWithoutNotify("");
    list->lastSearchText.clear();
  }
  // With an empty search box, tapping the open tab ends here. If the box held words, the same tap
  // goes on and reloads the tab's own rows.
  if (tab == currentTab && !searched) return;
  currentTab = tab;
  switch (tab) {
    case ListSongController::ALL_SONGS:
    case ListSongController::FAVOURITE_SONGS:
    case ListSongController::YOUTUBE_SONGS:
    case ListSongController::NEWS_SONGS:
      break;
    default:
      return;
  }
  ShowTabHeaders(tab);
  if (ListSongController* list = listSongController.get()) list->loadListSong(tab, true);
}

void MainUI::showMainMenu() {
  if (GameSounds::ins) GameSounds::ins->playMenuMusic();
  SetActive(mainMenu, true);
  SetActive(starMenu, true);
  SetActive(mainMenuBack, true);
  if (GameStatic::ins) {
    if (GameController* gc = GameStatic::ins->gameController.get())
      gc->gameState = PlayState::PREPARING;
    GameStatic::ins->currentScreen = ScreenType::MAIN_MENU_SCREEN;
  }
  SetActive(gameUIContainer, false);
  if (ListSongController* list = listSongController.get()) list->reloadData();
}

void MainUI::hideMainMenu() {
  SetActive(starMenu, false);
  SetActive(mainMenu, false);
  SetActive(mainMenuBack, false);
}

void MainUI::loadNewGame(const Song& song) {
  loadNewGame(song, "", false);
}

// Both overloads and every start from this screen end up here. The revival count, counters, bottom
// bar and last song id are all set before StartSong, which comes last because it hands control to
// the play session.
void MainUI::loadNewGame(const Song& song, const std::string& /*name*/, bool /*flag*/) {
  // The song plays in the "Game" scene; this screen hands it over and takes the result back.
  if (GameSounds::ins) GameSounds::ins->playGameMusic();
  // A new round begins with no revivals used; showGameOver compares this count with maxRevivals.
  if (GameStatic::ins) GameStatic::ins->numberRevival = 0;
  hideMainMenu();
  updateScore(0, false);
  if (gameResult) gameResult->hideGameResult();
  if (GameStatic::ins) {
    GameStatic::ins->currentScreen = ScreenType::GAME_SCREEN;
    GameStatic::ins->isFirstTime = false;
  }
  updateBottomInfo(song.songName, song.id);
  updateHighScore(GameStatic::getHighScore(song.id), false);
  SetActive(bottomInfo, true);
  GameStatic::setLastSongID(song.id);
  SetActive(gameUIContainer, true);
  engine::Log::Info("TryToLogLevelStart index " + IndexText(song.id));
  const DifficultMode difficulty =
      LevelController::ins ? LevelController::ins->gameDifficultMode : DifficultMode::normal;
  SongUI::StartSong(song, difficulty, false, ads);
}

// Continues with the song saved by the last loadNewGame. If the list doesn't know that id, nothing
// happens.
void MainUI::loadOldGame() {
  // Nothing saved, nothing to continue (the button is hidden then too).
  if (!GameStatic::canContinue()) return;
  auto song = ListSongController::getSongByID(GameStatic::getLastSongID());
  if (!song) return;
  loadNewGame(*song);
}

// Saves the round, picks the dialog and opens the next song if it was earned. It only queues the
// opened songs; checkAndShowUnlockSong shows them later.
void MainUI::showGameOver(const std::string& songName, int score, int stars,
                          const std::string& songId, float speed) {
  std::optional<Song> song = ListSongController::getSongByID(songId);
  const int need = GameStatic::getNumberStarNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
  // Decided before the new stars are saved.
  const bool unlockNext =
      (!song || !song->IsOnline) && GameStatic::getHighScoreStar(songId) < need && stars >= need;
  GameStatic::saveHighScore(songId, score);
  GameStatic::saveHighScoreStar(songId, stars);
  // Read back after the save, so the dialog and the label show the stored best and not just this
  // round's score.
  const int best = GameStatic::getHighScore(songId);
  updateHighScore(best, false);
  // The round was played in its own scene: the counter shows what it scored.
  updateScore(score, true);
  // Without GameStatic the revivals count as used up, which leads to the plain result.
  const int revivals =
      GameStatic::ins ? GameStatic::ins->numberRevival : GameConstants::maxRevivals;
  if (gameResult) {
    if (revivals < GameConstants::maxRevivals)
      gameResult->showRevivalDialog(songName, score, best, stars, speed);
    else
      gameResult->showGameResult(songName, score, best, stars, speed);
  }
  std::vector<std::string> ids;
  if (unlockNext && GameStatic::ins) ids = GameStatic::ins->getListSongIDToUnlock(songId, 1);
  if (ids.empty()) {
    // Every song may already be open: then there is nothing to unlock.
    engine::Log::Info("TrackLevelFail index " + IndexText(songId));
    return;
  }
  // The first id is the one to show next and the rest wait behind it: "a", "b", "c" gives
  // unlockSongID "a" and the list "b", "c". With a single id the waiting list keeps what it had.
  unlockSongID = ids.front();
  // Every id is opened here, before any unlock screen appears, so a song is playable even if its
  // screen is never shown.
  for (const auto& id : ids) {
    GameStatic::setSongStatus(id, 1);
    GameStatic::setLastSongsUnlock(id);
    GameStatic::countTotalNumberSongUnlock();
  }
  if (ids.size() > 1) unlockSongList.assign(ids.begin() + 1, ids.end());
  engine::Log::Info("TrackLevelComplete index " + IndexText(songId));
}

void MainUI::ShowUnlockScreen(const Song& song) {
  if (SongUI* cell = unlockSongUI.get()) cell->updateInfo(song);
  if (engine::GameObject* screen = unlockSongScreen.get()) {
    screen->SetActive(true);
    // The screen is active but scaled to nothing, then grows to full size over kUnlockScaleTime.
    screen->transform()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(screen->transform(), 1.0f, kUnlockScaleTime);
  }
  if (GameSounds::ins) GameSounds::ins->playNewSong();
}

// A pending unlockSongID goes first and stays set until the screen is closed or the song is
// played, so calling this twice shows the same song again. Only with no pending id is the next one
// taken from the list.
void MainUI::checkAndShowUnlockSong() {
  engine::Log::Info("unlockSongID :: " + unlockSongID);
  if (!unlockSongID.empty()) {
    if (auto song = ListSongController::getSongByID(unlockSongID)) ShowUnlockScreen(*song);
    return;
  }
  if (unlockSongList.empty()) return;
  const std::string next = unlockSongList.front();
  // Removed before the lookup, so an id without a song is dropped and can't block the queue.
  unlockSongList.erase(unlockSongList.begin());
  std::optional<Song> song =
      GameStatic::ins ? GameStatic::ins->getSongByID(next) : ListSongController::getSongByID(next);
  if (!song) return;
  unlockSongID = next;
  ShowUnlockScreen(*song);
}

void MainUI::hideUnlockSongScreen() {
  SetActive(unlockSongScreen, false);
  // Must be cleared before the check, or the same song would show again. From "a" with "b"
  // waiting, the first close shows "b" and the second shows nothing.
  unlockSongID.clear();
  checkAndShowUnlockSong();
}

void MainUI::playUnlockSong() {
  auto song = ListSongController::getSongByID(unlockSongID);
  if (!song) {
    engine::Log::Error("Song :: " + unlockSongID + " undefined!!!");
    return;
  }
  SetActive(unlockSongScreen, false);
  unlockSongID.clear();
  // Playing one song ends the round of unlock screens. Those waiting from showGameOver are already
  // open in the list.
  unlockSongList.clear();
  engine::Ref<MainUI> self(this);
  // The callback keeps its own copy, as the local song ends with this function.
  const Song chosen = *song;
  if (!GameStatic::ins) {
    loadNewGame(chosen);
    return;
  }
  GameStatic::ins->PlaySong(chosen, [self, chosen] {
    if (self) self->loadNewGame(chosen);
  });
}

void MainUI::updateScore(int score, bool animate) {
  if (scoreText) scoreText->SetText(std::to_string(score));
  // A reset to 0 at the start of a round never plays the counter animation.
  if (score > 0 && animate) PlayCounter(scoreAnim);
}

void MainUI::updateHighScore(int score, bool /*animate*/) {
  if (highScoreText) highScoreText->SetText(std::to_string(score));
}

void MainUI::updateNumberDiamond(int n, bool animate) {
  if (numberDiamondText) numberDiamondText->SetText("x" + std::to_string(n));
  if (animate) PlayCounter(numberDiamondAnim);
}

void MainUI::updateNumberBall(int n, bool animate) {
  if (numberBallText) numberBallText->SetText("x" + std::to_string(n));
  if (animate) PlayCounter(numberBallAnim);
}

// Called at the start and again on each list reload. While the song is unknown, the bar keeps its
// present text.
void MainUI::ShowLastSong() {
  if (auto song = ListSongController::getSongByID(GameStatic::getLastSongID())) {
    updateBottomInfo(song->songName, song->id);
    updateHighScore(GameStatic::getHighScore(song->id), false);
  }
}

// The best score is looked up by id, so a new one has to be saved before this call to appear.
void MainUI::updateBottomInfo(const std::string& name, const std::string& songId) {
  if (nameSongBottom) nameSongBottom->SetText("Bài hát: " + name);
  if (highScoreBottom)
    highScoreBottom->SetText("Điểm cao: " + std::to_string(GameStatic::getHighScore(songId)));
}

// Names the new state: ToggleLabel("Sound", true) gives "Sound: Off".
std::string MainUI::ToggleLabel(const char* what, bool wasOn) {
  return std::string(what) + (wasOn ? ": Off" : ": On");
}

void MainUI::toggleMusicSetting() {
  // Read once before saving; the stored value, the label and the live sound state all derive from
  // this one reading.
  const bool old = GameStatic::isMusicEnale();
  GameStatic::saveMusicSetting(!old);
  if (musicSettingText) musicSettingText->SetText(ToggleLabel("Music", old));
  if (GameSounds::ins) GameSounds::ins->setMusic(!old);
}

void MainUI::toggleSoundSetting() {
  const bool old = GameStatic::isSoundEnale();
  GameStatic::saveSoundSetting(!old);
  if (soundSettingText) soundSettingText->SetText(ToggleLabel("Sound", old));
  if (GameSounds::ins) GameSounds::ins->setSound(!old);
}

void MainUI::HandleGameErrorHappened() {
  engine::Ref<MainUI> self(this);
  // Shared by both paths below. It tests the Ref because the toast may call it after the screen
  // has gone.
  auto back = [self] {
    if (!self) return;
    SetActive(self->bottomInfo, false);
    self->showMainMenu();
  };
  // Without a toast to wait for (no place on screen for one), back to the menu at once.
  ToastManager* toasts = ToastHolder::Instance ? ToastManager::Instance() : nullptr;
  if (toasts) {
    toasts->showToast(kErrorToast, 0, back);
  } else {
    back();
  }
}

void MainUI::showTutorial() {
  // The mark is set even when there is no tutorial object to show.
  GameStatic::setTutorial(1);
  if (GameStatic::ins && GameStatic::ins->tutorial) GameStatic::ins->tutorial->show();
}

void MainUI::showLeaderBoard() {
  if (GameStatic::IsConnectedGooglePlayService) {
    engine::Log::Info("Show LeaderBoard");
    if (leaderBoard) leaderBoard();
    return;
  }
  engine::Log::Info("Unable connect to google play service, will connect again");
  // The same tap opens the board once the sign-in answers, or says why it cannot.
  engine::Ref<MainUI> self(this);
  // The answer can come after the screen is destroyed, hence the check on self before its handlers
  // are used.
  GameStatic::ConnectToGooglePlayService([self](bool ok) {
    if (!self) return;
    if (!ok) {
      if (self->signInFailed) self->signInFailed();
      return;
    }
    engine::Log::Info("Show LeaderBoard");
    if (self->leaderBoard) self->leaderBoard();
  });
}

void MainUI::OnBackButtonClick() {
  if (backHandler) backHandler();
}

void MainUI::OpenDevSite() {
  // The result of OpenURL is passed on, so a page that didn't open is reported to the player.
  link_opening::TellIfNotOpened(engine::Browser::OpenURL(GameConstants::developerPageLink));
}

void MainUI::openStore() {
  link_opening::TellIfNotOpened(engine::Browser::OpenURL(GameConstants::storeLink));
}

void MainUI::contactSupport() {
  link_opening::TellIfNotOpened(engine::Browser::OpenURL(GameConstants::storeLink));
}

void MainUI::PlayBoxTouchedStateTextEffect(HitJudgement state, const std::string& text) {
  if (boxTouchedStateText) boxTouchedStateText->PlayEffectByState(state, text);
}

void MainUI::increaseSpeed() {
#ifndef NDEBUG
  engine::Time::SetTimeScale(2);
#else
  engine::Log::Warning("increaseSpeed is for debug builds only");
#endif
}

void MainUI::quitGame() {
  if (engine::World* w = engine::World::Current()) w->RequestQuit();
}
