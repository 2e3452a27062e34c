/*
 * Writes the session's state to the overlay and turns button presses and ad results into calls on
 * the session. The session is looked up afresh through Session() at each use and may be null, so
 * each caller checks it. The start count-down is a routine whose handle is kept, so that it can be
 * stopped halfway. Scene pieces are optional: a missing one is skipped, except that a missing
 * replay screen ends the game.
 */
#include "game/gameplay/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/gameplay/CurrentSession.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Judging.h"
#include "game/gameplay/LevelController.h"

GameController* GameUI::Session() {
  if (GameStatic::ins && GameStatic::ins->gameController)
    return GameStatic::ins->gameController.get();
  return GameController::THIS.get();
}

std::string GameUI::ScoreLine(const std::string& singer, const std::string& title, long long total,
                              int misses, float accuracy) {
  return singer + " | " + title +
         "\n Score:" + engine::text::FormatThousands(static_cast<double>(total)) +
         " | Misses:" + std::to_string(misses) +
         " | Accuracy:" + engine::text::FormatFloat(accuracy) + "%";
}

void GameUI::UpdateScoreInfo() {
  GameController* gc = Session();
  if (!gc || !textInfo) return;
  // currentScore takes a song's points only when they are banked through AddScore, so the running
  // score is added here for display.
  const long long levelTotal = LevelController::ins ? LevelController::ins->currentScore : 0;
  std::optional<Song> song = gc->level ? gc->level->currentSong() : std::nullopt;
  textInfo->SetText(ScoreLine(song ? song->singer : "", song ? song->songName : "",
                              levelTotal + gc->score, gc->missCount, gc->GetAccuracy()));
}

// The skip button is the opposite of the other pieces: it shows only while the story animation
// runs.
void GameUI::SetPlayMode(bool play) {
  if (gButtonSkip) gButtonSkip->SetActive(!play);
  for (auto& o : listStartGame)
    if (o) o->SetActive(play);
  GameController* gc = Session();
  if (gc && gc->tTapArea) gc->tTapArea->gameObject()->SetActive(play);
}

void GameUI::StartAnimation() {
  SetPlayMode(false);
}

void GameUI::EndAnimation() {
  SetPlayMode(true);
}

void GameUI::StartGameCount() {
  countDown_ = StartRoutine(CountDown());
}

void GameUI::StopCountDown() {
  StopRoutine(countDown_);
  // A routine stopped between two steps never reaches its own last line, so the panel is hidden
  // here.
  if (gStartGameCountDown) gStartGameCountDown->SetActive(false);
}

// Waits one step first, then shows steps 4 to 0. At 0.5 s a step, step 4 comes at 0.5 s and step 0
// at 2.5 s, after which the panel is hidden at once.
engine::Routine GameUI::CountDown() {
  const float step = kCountDownStep;
  if (gStartGameCountDown) gStartGameCountDown->SetActive(true);
  int i = kCountDownFirstStep;
  co_await engine::WaitForSeconds(step);
  while (true) {
    ShowCountDownStep(i);
    --i;
    if (i < 0) break;
    co_await engine::WaitForSeconds(step);
  }
  if (gStartGameCountDown) gStartGameCountDown->SetActive(false);
}

// Step 4 shows picture 3 and plays "intro1"; step 0 matches no picture, so all are off while
// "intro5" plays. The index is compared as a signed int because i - 1 reaches -1.
void GameUI::ShowCountDownStep(int i) {
  for (std::size_t k = 0; k < listCountDown.size(); ++k)
    if (listCountDown[k]) listCountDown[k]->SetActive(static_cast<int>(k) == i - 1);
  sound.Play("intro" + std::to_string(5 - i));
}

void GameUI::OnPauseButtonClick(engine::GameObject* panel) {
  GameController* gc = Session();
  // A run that is over has nothing to pause; the panel would only hide its end.
  if (gc && !gc->CanPause()) return;
  if (panel) panel->SetActive(true);
  if (gc) gc->PauseGame();
}

void GameUI::OnPauseScreenPlayButtonClick(engine::GameObject* panel) {
  // Hidden first, so the panel never shows during the resume count-down.
  if (panel) panel->SetActive(false);
  if (GameController* gc = Session()) gc->ResumeGame();
}

void GameUI::OnPauseScreenExitButtonClick() {
  if (GameController* gc = Session()) gc->GoToHome();
}

void GameUI::ShowPausePanel() {
  if (pausePanel) pausePanel->SetActive(true);
}

void GameUI::HidePausePanel() {
  if (pausePanel) pausePanel->SetActive(false);
}

void GameUI::ShowReplayScreen() {
  if (gReplayScreen) {
    gReplayScreen->SetActive(true);
    return;
  }
  // Nothing to offer a revival with: the round is simply over.
  engine::Log::Warning("GameUI: no replay screen; the game is over");
  if (GameController* gc = Session()) gc->gameOver();
}

// The first callback banks the points before it reloads the scene; the other two end the game.
// Each looks the session up again, since it may have changed or gone while the ad was showing.
void GameUI::ShowAdsRewardToRevival() {
  ads.ShowRewardedAd(
      [] {
        GameController* gc = Session();
        if (!gc) return;
        // AddScore takes an int while the session's score can be wider, so it is saturated first.
        if (gc->level) gc->level->AddScore(judging::ClampScore(gc->score));
        gc->ReloadScene();
      },
      [] {
        if (GameController* gc = Session()) gc->gameOver();
      },
      [] {
        if (GameController* gc = Session()) gc->gameOver();
      });
}

void GameUI::ShowToast(const char* message) {
  engine::Log::Info(std::string("GameUI toast: ") + (message ? message : ""));
  if (toast) toast(message ? message : "");
}
