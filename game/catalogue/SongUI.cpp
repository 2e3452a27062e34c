/*
 * Drives one song row in a recycled list: it shows the song, handles liking, ad unlocking and
 * play, and starts the round. SetInfo rebinds the cell, and songID is the identity that later
 * callbacks and routines compare against before they touch the widgets. Play and a watched ad both
 * lead to StartWhenReady, which downloads missing data when needed and then calls StartSong.
 * CreditAd and StartSong are static and take all they need as arguments, so an ad or a download
 * can finish after the cell is gone.
 */
#include "game/catalogue/SongUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/SceneManager.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/SongCovers.h"
#include "game/catalogue/SongMusicDownload.h"
#include "game/catalogue/StringUtils.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/core/RoutineFunction.h"
#include "game/gameplay/HighScoreLabel.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongDiscAvatar.h"
#include "game/ui/Toast.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void ShowToast(const std::string& message) {
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
}

// Long names shrink (down to 60 %) to stay on their line instead of running into the next
// element; `base` keeps the label's own size.
void FitOneLine(engine::ui::Text* label, const std::string& value, int& base) {
  if (!label) return;
  // Taken from the label on the first call and restored on later ones, so a recycled cell does not
  // keep the smaller size of an earlier long name.
  if (base == 0) base = label->fontSize;
  label->fontSize = base;
  label->SetText(value);
  engine::RectTransform* rt = label->rectTransform();
  if (!rt || rt->rect().width <= 0) return;
  // With a base of 40 the floor is 24: the name is tried at 40, 38 and so on, and one still too
  // wide at 24 stays there.
  const int smallest = base * 6 / 10;
  while (label->fontSize > smallest && label->preferredWidth() > rt->rect().width)
    label->fontSize -= 2;
}

// Depth-first search below root; root itself is not examined. The cast is needed because
// components are held by their base type. A child with the right name but no such label is still
// searched further down.
IHighScoreLabel* FindHighScoreLabel(engine::GameObject* root) {
  for (engine::GameObject* child : root->children()) {
    if (child->name() == SongUI::kHighScoreChild)
      for (auto& c : child->components())
        if (auto* label = dynamic_cast<IHighScoreLabel*>(c.get())) return label;
    if (IHighScoreLabel* deeper = FindHighScoreLabel(child)) return deeper;
  }
  return nullptr;
}

}  // namespace

// Stars may have changed while the cell was hidden, so they are read again; a cell not yet bound
// has no id and is skipped.
void SongUI::OnEnable() {
  if (!songID.empty()) ShowStars(GameStatic::getHighScoreStar(songID));
}

void SongUI::ShowStars(int stars) {
  for (std::size_t k = 0; k < Stars.size(); ++k) SetActive(Stars[k], static_cast<int>(k) < stars);
}

void SongUI::SetInfo(const std::string& number, const Song& shown, int stars, int adsRemaining,
                     bool favourite, bool unlocked, int adsNeeded) {
  // Stored before the text overload runs, because that one clears hasSong when song.id differs
  // from the id it is given.
  song = shown;
  hasSong = true;
  SetInfo(number, shown.songName, shown.singer, stars, shown.id, adsRemaining, favourite, unlocked,
          adsNeeded);
  if (IHighScoreLabel* best = FindHighScoreLabel(gameObject())) best->RefreshInfo(songID);
  if (swapCharacterSelect) swapCharacterSelect->Init(song);
  if (avatar && discs)
    if (auto picture = discs->getAvatar(song.id)) avatar->sprite = picture;
  ShowCover();
  // A recycled cell shows the download only of the song it shows now.
  ShowDownload(ListSongController::IsFetchingSong(song.id));
}

void SongUI::SetInfo(const std::string& number, const std::string& name, const std::string& singer,
                     int stars, const std::string& id, int adsRemaining, bool favourite,
                     bool unlocked, int adsNeeded) {
  songID = id;
  // Called on its own with another id, this overload leaves a row without song data; Play and
  // viewAdsToUnlock then refuse it.
  if (song.id != id) hasSong = false;
  if (indexTxt) indexTxt->SetText(number);
  FitOneLine(songNameTxt.get(), name, nameFontSize_);
  FitOneLine(singerTxt.get(), singer, singerFontSize_);
  ShowStars(stars);
  if (favoriteStar) favoriteStar->setActive(favourite);
  ShowLockState(unlocked, adsRemaining);
  totalNumAdsToUnlock = adsNeeded;
}

// Swaps the song, its two texts and the disc; stars, lock state, cover and download bar stay as
// they were.
void SongUI::updateInfo(const Song& shown) {
  song = shown;
  hasSong = true;
  songID = shown.id;
  FitOneLine(songNameTxt.get(), shown.songName, nameFontSize_);
  FitOneLine(singerTxt.get(), shown.singer, singerFontSize_);
  if (avatar && discs)
    if (auto picture = discs->getAvatar(shown.id)) avatar->sprite = picture;
}

void SongUI::SetVoteNumber(int n) {
  if (numVoteTxt) {
    numVoteTxt->gameObject()->SetActive(true);
    numVoteTxt->SetText(std::to_string(n) + " Yêu cầu");
  }
  if (rankText) rankText->gameObject()->SetActive(false);
}

void SongUI::ShowLockState(bool unlocked, int adsRemaining) {
  SetActive(playButton, unlocked);
  SetActive(unlockButton, !unlocked);
  SetActive(iconLock, !unlocked);
  SetActive(gSelectMode, unlocked);
  if (mainBackground) mainBackground->color = backgroundColor[unlocked ? 1 : 0];
  if (tabHeader) tabHeader->gameObject()->SetActive(unlocked);
  if (guildText)
    if (auto* hint = guildText->GetComponent<engine::ui::Text>())
      hint->SetText(unlocked ? "Difficult" : "Watch ads to unlock song");
  // A song still locked always needs at least one more ad.
  if (!unlocked && numAdsRemainText)
    numAdsRemainText->SetText("x" + std::to_string(std::max(1, adsRemaining)));
}

void SongUI::toggleLikeSong() {
  const bool was = GameStatic::isFavoriteSong(songID);
  GameStatic::setFavoriteSong(songID, was ? 0 : 1);
  if (favoriteStar) favoriteStar->setActive(!was);
  ShowToast(was ? kRemovedFromFavourites : kAddedToFavourites);
}

void SongUI::viewAdsToUnlock() {
  if (!hasSong) {
    engine::Log::Error("Song :: " + songID + " undefined!!!");
    return;
  }
  // The reward is for the song tapped now, whatever this cell shows when the video ends.
  const Song watched = song;
  const int needed = totalNumAdsToUnlock;
  if (GameConstants::isTestMode) {
    OnAdWatched(watched, needed);
    return;
  }
  if (!ads) {
    engine::Log::Warning("No ads avaiable now");
    ShowToast(kNoAds);
    return;
  }
  // The reference turns null when the cell is destroyed, which the reward callback tests before
  // using it.
  engine::Ref<SongUI> self(this);
  std::shared_ptr<IMenuAds> served = ads;
  ads->ShowRewardedAd(
      [self, watched, needed, served] {
        if (self) {
          self->OnAdWatched(watched, needed);
          return;
        }
        // The cell is gone: credit the song and start it all the same.
        CreditAd(watched, needed);
        StartSong(watched, DifficultMode::normal, false, served);
      },
      [] {
        engine::Log::Warning("No ads avaiable now");
        ShowToast(kNoAds);
      },
      nullptr);
}

// The count is read before it is raised. With needed 3 and 1 ad counted so far, 2 is stored and 1
// remains; the next ad leaves 0 and unlocks the song.
int SongUI::CreditAd(const Song& watched, int needed) {
  const int before = GameStatic::getNumberAdsOfSong(watched.id);
  GameStatic::setNumberAdsOfSong(watched.id, before + 1);
  const int remaining = needed - before - 1;
  if (remaining <= 0) {
    GameStatic::setSongStatus(watched.id, 1);
    GameStatic::setLastSongsUnlock(watched.id);
    GameStatic::countTotalNumberSongUnlock();
  }
  return remaining;
}

// The song starts after a credited ad even when more are needed and the row stays locked. In test
// mode an unlocked song is instead handed to the main screen and nothing starts.
void SongUI::OnAdWatched(const Song& watched, int needed) {
  const int remaining = CreditAd(watched, needed);
  // The cell may show another row by now; only then is it left as it is.
  const bool shownHere = songID == watched.id;
  if (remaining > 0) {
    if (shownHere) ShowLockState(false, remaining);
  } else if (shownHere) {
    ShowLockState(true, 0);
  }
  if (GameConstants::isTestMode && remaining <= 0) {
    if (MainUI* screen = mainUI.get()) {
      screen->SetUnlockSongID(watched.id);
      screen->checkAndShowUnlockSong();
      if (ListSongController* list = screen->listSongController.get())
        list->loadListSong(list->currentTab, true);
    }
    return;
  }
  if (remaining <= 0) ShowToast(kUnlockSuccess);
  const bool swap = shownHere && swapCharacterSelect && swapCharacterSelect->isSwapCharacter;
  // The selector counts only while the cell still shows the watched song; otherwise it belongs to
  // another row, and the level controller's difficulty is used, or normal without one.
  const DifficultMode difficulty = shownHere && selectMode ? selectMode->currentDifficultMode
                                   : LevelController::ins  ? LevelController::ins->gameDifficultMode
                                                           : DifficultMode::normal;
  if (!GameConstants::isTestMode) engine::Analytics::DesignEvent("FreePlay:WatchAds:" + watched.id);
  StartWhenReady(watched, difficulty, swap);
}

void SongUI::Play() {
  if (!hasSong) {
    engine::Log::Error("Song :: " + songID + " undefined!!!");
    return;
  }
  const DifficultMode difficulty = selectMode             ? selectMode->currentDifficultMode
                                   : LevelController::ins ? LevelController::ins->gameDifficultMode
                                                          : DifficultMode::normal;
  const bool swap = swapCharacterSelect && swapCharacterSelect->isSwapCharacter;
  StartWhenReady(song, difficulty, swap);
}

bool SongUI::NeedsDownload(const Song& chosen) {
  auto catalogue = ListSongController::Catalogue();
  // For a song from the server both the chart and every track must be present; a built-in one is
  // not checked further.
  if (catalogue->IsBuiltInSong(chosen.id)) return false;
  return !catalogue->HasDownloadedChart(chosen.GetFileName()) ||
         !SongMusicDownload::MissingTracks(chosen).empty();
}

void SongUI::ShowCover() {
  if (!avatar) return;
  // A wait left over from the cell's previous song must not put its picture up later.
  if (cover_.valid()) StopRoutine(cover_);
  const std::string id = song.id;
  auto picture = SongCovers::Cached(id);
  // A cover already decoded goes up at once: a recycled row never flickers to its disc.
  if (picture && picture->texture->readyToDraw()) return PutUp(picture);
  // Meanwhile the disc stands.
  PutUp(nullptr);
  if (picture) {
    cover_ = StartRoutine(PutUpCover(picture, id));
    return;
  }
  engine::Ref<SongUI> self(this);
  // Runs ShowCover again once the file is cached, so the picture is then loaded from disk. It
  // cannot loop: SongCovers starts one download per song and run.
  SongCovers::Fetch(id, [self, id] {
    if (self && self->songID == id) self->ShowCover();
  });
}

// Without a separate cover element the picture replaces the disc's sprite, and null leaves the
// disc alone. With one, exactly one of cover and avatar is active. Callers must have checked
// avatar, which is used here without a test.
void SongUI::PutUp(std::shared_ptr<engine::Sprite> picture) {
  if (!cover) {
    if (picture) avatar->sprite = picture;
    return;
  }
  cover->sprite = picture;
  cover->gameObject()->SetActive(picture != nullptr);
  avatar->gameObject()->SetActive(picture == nullptr);
}

engine::Routine SongUI::PutUpCover(std::shared_ptr<engine::Sprite> picture, std::string id) {
  // The frame never waits for the cover's pixels: they are decoded on a worker.
  auto texture = picture->texture;
  auto decoded = engine::WaitUntil([texture] { return texture->readyToDraw(); });
  co_await decoded;
  if (songID == id && avatar) PutUp(picture);
}

bool SongUI::isDownloading() const {
  return hasSong && ListSongController::IsFetchingSong(song.id);
}

void SongUI::ShowDownload(bool on) {
  ProgressBar* bar = downloadBar.get();
  if (!bar) return;
  bar->gameObject()->SetActive(on);
  if (!on) return;
  bar->UpdateProgressStar(0, false);
  // Two followers would otherwise write to the same bar. Hiding needs no stop: the follower ends
  // by itself when the cell's song changes or the fetch is over.
  if (follow_.valid()) StopRoutine(follow_);
  follow_ = StartRoutine(FollowDownload(songID));
}

engine::Routine SongUI::FollowDownload(std::string id) {
  // The bar shows the bytes that came, while this cell shows that song.
  while (songID == id) {
    auto progress = ListSongController::SongFetchProgressOf(id);
    if (!progress) co_return;
    if (ProgressBar* bar = downloadBar.get()) bar->UpdateProgressStar(progress->Fraction(), false);
    co_await engine::NextFrame();
  }
}

void SongUI::StartWhenReady(const Song& chosen, DifficultMode difficulty, bool swapCharacter) {
  // One press starts one load and one ad request; a second tap while fetching does nothing.
  if (starting_ || ListSongController::IsFetchingSong(chosen.id)) return;
  // The backend serves one chart per song: the normal one.
  if (!ListSongController::Catalogue()->IsBuiltInSong(chosen.id) &&
      difficulty != DifficultMode::normal) {
    engine::Log::Info("The backend serves the normal chart of " + chosen.id + " only");
    difficulty = DifficultMode::normal;
  }
  if (!NeedsDownload(chosen)) {
    starting_ = StartSong(chosen, difficulty, swapCharacter, ads);
    return;
  }
  // Comes before ShowDownload and FetchSongData, since both use the progress record looked up by
  // this id; it also makes further taps on the song return early.
  ListSongController::BeginSongFetch(chosen.id);
  ShowDownload(true);
  engine::Ref<SongUI> self(this);
  std::shared_ptr<IMenuAds> served = ads;
  const std::string id = chosen.id;
  auto done = [self, chosen, swapCharacter, served, id](bool ok) {
    // Done first, and for a vanished cell too: while the song counts as being fetched,
    // StartWhenReady refuses it.
    ListSongController::EndSongFetch(id);
    SongUI* cell = self.get();
    // A finished download stays on the cell, full, while the song starts behind the overlay.
    if (cell && cell->songID == id) {
      if (ok && cell->downloadBar)
        cell->downloadBar->UpdateProgressStar(1, false);
      else
        cell->ShowDownload(false);
    }
    if (!ok) {
      engine::Log::Warning("The data of " + id + " could not be fetched; nothing started");
      ShowToast(StringUtils::NOTICE_ERROR_WRONG);
      return;
    }
    // Another song started from this cell during the download takes precedence.
    if (cell && cell->starting_) return;
    // Normal is certain here: only songs that are not built in are downloaded, and their
    // difficulty was set to normal above.
    const bool started = StartSong(chosen, DifficultMode::normal, swapCharacter, served);
    if (cell) cell->starting_ = started;
  };
  if (!ListSongController::Catalogue()->FetchSongData(
          chosen, done, ListSongController::SongFetchProgressOf(id))) {
    engine::Log::Warning("The data of " + id + " has nowhere to come from");
    ListSongController::EndSongFetch(id);
    ShowDownload(false);
    ShowToast(StringUtils::NOTICE_ERROR_WRONG);
  }
}

bool SongUI::StartSong(const Song& chosen, DifficultMode difficulty, bool swapCharacter,
                       std::shared_ptr<IMenuAds> served) {
  // Asked first, so a refused song leaves the last song, the music and the overlay untouched.
  if (LevelController* lc = LevelController::ins.get()) {
    lc->gameDifficultMode = difficulty;
    lc->isSwapCharacter = swapCharacter;
    if (!lc->StartGame(GameMode::FreePlay, chosen.id, false)) {
      ShowToast(kUnknownSong);
      return false;
    }
  }
  ListSongController::BeginFreePlayRound(chosen.id);
  GameStatic::setLastSongID(chosen.id);
  if (AudioManager2* audio = AudioManager2::Instance()) {
    audio->StopBGM();
    audio->PlaySFX("confirmMenu", "");
  }
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading();
  // On the run-wide runner: the list may recycle this cell while the overlay fades in.
  RoutineFunction::PlayAfterTime(kStartDelay, [served] {
    auto load = [] { engine::SceneManager::LoadScene("Game"); };
    // With a limit of 3, counts 0 to 2 load the game directly and 3 is the first to ask for an ad.
    if (GameStatic::getNumberTimePlayGame() < GameConstants::minGamesBeforeMenuAds || !served) {
      load();
      return;
    }
    // The ad service has two callbacks that can load the game, and both may fire; the flag is
    // shared because a bool copied into each lambda would not stop the second load. When an ad was
    // shown, the load is left to the last callback.
    auto once = std::make_shared<bool>(false);
    auto loadOnce = [load, once] {
      if (*once) return;
      *once = true;
      load();
    };
    served->ShowAdsAndLoading(
        false,
        [loadOnce](bool shown) {
          if (!shown) loadOnce();
        },
        loadOnce);
  });
  engine::Analytics::DesignEvent("FreePlay:PlaySong:" + chosen.id);
  return true;
}
