/*
 * Turns the clicks on the mode screen into a delayed scene change. A start click covers the screen
 * through BeginStart; a routine then waits kStartDelay, copies the difficulty to the level
 * controller and leaves by LeaveTo, which may put an interstitial in between. While isStarting is
 * set, the free play and story start buttons ignore further clicks; it is cleared again only when
 * the week cannot be started. The rewarded try joins the same path from its success callback.
 */
#include "game/ui/ModeSelectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/Toast.h"

namespace {

void PlayConfirm() {
  if (auto* audio = AudioManager2::Instance())
    audio->PlaySFX(ModeSelectController::kConfirmSound, "");
}

void StopMenuMusic() {
  if (auto* audio = AudioManager2::Instance()) audio->StopBGM();
}

void ShowToast(const std::string& message) {
  if (auto* toasts = ToastManager::Instance()) toasts->showToast(message);
}

}  // namespace

void ModeSelectController::Start() {
  if (auto* loading = AlphaLoading::Instance()) loading->EndLoading();
}

// With no level controller this answers false, so the story start checks for one first. Example:
// stored open week 2 and current week 3 is locked, current week 2 is open.
bool ModeSelectController::IsCurrentWeekLocked() {
  LevelController* lc = LevelController::ins.get();
  return lc && LevelController::GetWeekUnlock() < lc->currentWeek;
}

void ModeSelectController::OnClickStoryMode() {
  PlayConfirm();
  if (WeekSelect* panel = weekSelect.get()) panel->gameObject()->SetActive(true);
}

void ModeSelectController::OnClickFreePlay() {
  if (isStarting) return;
  PlayConfirm();
  BeginStart();
  StartRoutine(DelayedSceneRoutine());
}

void ModeSelectController::OnClickStartStoryMode() {
  if (isStarting) return;
  if (!LevelController::ins) {
    engine::Log::Error("ModeSelectController: no level controller; the story cannot start");
    return;
  }
  if (IsCurrentWeekLocked()) return;
  StopMenuMusic();
  PlayConfirm();
  BeginStart();
  StartRoutine(StartWeekRoutine(GameMode::StoryMode, false));
}

void ModeSelectController::OnClickTryWeekWithAds() {
  StopMenuMusic();
  // The video can end after this screen is gone, so the success callback holds a Ref and tests it
  // before touching members.
  engine::Ref<ModeSelectController> self(this);
  auto success = [self] {
    ModeSelectController* c = self.get();
    if (!c) return;
    PlayConfirm();
    c->BeginStart();
    c->StartRoutine(c->StartWeekRoutine(GameMode::StoryMode, true));
    const int week = LevelController::ins ? LevelController::ins->currentWeek : 0;
    engine::Analytics::DesignEvent("WeekSelect:TryWeek:" + std::to_string(week));
  };
  auto fail = [] { ShowToast(kNoAdsToast); };
  auto skip = [] { ShowToast(kSkippedAdsToast); };
  if (!ads) {
    engine::Log::Warning("ModeSelectController: no ad service; the try is refused");
    fail();
    return;
  }
  ads->ShowRewardedAd(success, fail, skip);
}

void ModeSelectController::BeginStart() {
  if (auto* loading = AlphaLoading::Instance()) loading->StartLoading();
  isStarting = true;
}

// Without a level controller or a carousel the difficulty stays as it was.
void ModeSelectController::CommitDifficulty() {
  LevelController* lc = LevelController::ins.get();
  if (lc && selectMode) lc->gameDifficultMode = selectMode->currentDifficultMode;
}

engine::Routine ModeSelectController::DelayedSceneRoutine() {
  co_await engine::WaitForSeconds(kStartDelay);
  CommitDifficulty();
  LeaveTo("LevelSelect");
}

engine::Routine ModeSelectController::StartWeekRoutine(GameMode mode, bool isTryWeek) {
  co_await engine::WaitForSeconds(kStartDelay);
  // Comes before StartGame, so the week starts with the chosen difficulty already in place.
  CommitDifficulty();
  LevelController* lc = LevelController::ins.get();
  if (!lc || !lc->StartGame(mode, "", isTryWeek)) {
    // Nothing to play: take the overlay away and let the player choose again.
    engine::Log::Error("ModeSelectController: the week could not be started");
    if (auto* loading = AlphaLoading::Instance()) loading->EndLoading();
    isStarting = false;
    co_return;
  }
  LeaveTo("Game");
}

void ModeSelectController::LeaveTo(const std::string& scene) {
  if (PlayCounters::Get(PlayCounters::kTimesPlayedGame) < GameConstants::minGamesBeforeMenuAds ||
      !ads) {
    engine::SceneManager::LoadScene(scene);
    return;
  }
  // One of the two callbacks loads the scene: onResult(false) when no ad shows, onClosed after a
  // shown one. Both copy `scene`, because the caller's temporary string may be gone when they run.
  ads->ShowAdsAndLoading(
      false,
      [scene](bool shown) {
        if (!shown) engine::SceneManager::LoadScene(scene);
      },
      [scene] { engine::SceneManager::LoadScene(scene); });
}
