/*
 * Prepares the title screen on Start, and on play shows the loading overlay at once and loads the
 * next scene from a routine after a short delay. The destination depends on the launch counter
 * that Start has already raised.
 */
#include "game/ui/HomeController.h"

#include "engine/scene/SceneManager.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/core/CustomDebug.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/SettingController.h"

// Start increments before this is read, so a counter that began at 0 reads 1 on the first visit;
// later counts lead to the mode selection.
std::string HomeController::NextSceneFor(int timesPlayed) {
  return timesPlayed == 1 ? "Game" : "ModeSelect";
}

void HomeController::Start() {
  if (auto* audio = AudioManager2::Instance()) audio->PlayBGMusic(kMenuMusic);
  if (auto* loading = AlphaLoading::Instance()) loading->EndLoading();
  PlayCounters::Increment(PlayCounters::kTimesPlayedGame);
  SettingController::ApplySetting();
  CustomDebug::Log(std::string("Quality setting ") + QualityLevelName());
}

void HomeController::EnterGame() {
  if (auto* audio = AudioManager2::Instance()) audio->PlaySFX(kConfirmSound, "");
  if (auto* loading = AlphaLoading::Instance()) loading->StartLoading();
  StartRoutine(LoadNextSceneRoutine());
}

engine::Routine HomeController::LoadNextSceneRoutine() {
  co_await engine::WaitForSeconds(kNextSceneDelay);
  engine::SceneManager::LoadScene(NextSceneFor(PlayCounters::Get(PlayCounters::kTimesPlayedGame)));
}
