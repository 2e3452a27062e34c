/*
 * Runs the end of a game in two stages: a timed revival offer, then the result screen. The offer
 * stores its figures in the fields, and the showGameResult without arguments reads them back when
 * the count-down ends or the ad's second callback runs. Both ways into the result screen start the
 * star reveals and a delayed unlock check. Callbacks that touch this component hold a Ref to it
 * and test it first, since they can run after it is gone.
 */
#include "game/ui/GameResult.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/core/GameUtils.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/GameController.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

GameController* SessionController() {
  return GameStatic::ins ? GameStatic::ins->gameController.get() : nullptr;
}

}  // namespace

std::string GameResult::SpeedText(float speedValue) {
  // The c is written as \x63 because a plain c straight after \x91 would be read as one more hex
  // digit of that escape.
  return "T\xe1\xbb\x91\x63 \xc4\x91\xe1\xbb\x99: x" +
         engine::text::FormatFloat(speedValue / 10.0f);
}

// Drains the picture of the timer only. The offer itself is ended by the count-down label's
// callback, so timeRemain reaching 0 here closes nothing. With a total of 20 and 5 seconds left
// the fill is 0.25.
void GameResult::Update() {
  if (!(timeRemain > 0)) return;
  timeRemain -= engine::Time::deltaTime();
  if (timeRemain < 0) timeRemain = 0;
  if (timeImage && totalTimeRemain > 0)
    timeImage->SetFillAmount(timeRemain / static_cast<float>(totalTimeRemain));
}

void GameResult::showRevivalDialog(const std::string& name, int score, int best, int stars,
                                   float speedValue) {
  songName = name;
  currentScore = score;
  bestScore = best;
  numStar = stars;
  speed = speedValue;
  SetActive(revivalDialog, true);
  timeRemain = static_cast<float>(totalTimeRemain);
  if (timeImage) timeImage->SetFillAmount(1);
  if (dialogCurrentScoreText)
    dialogCurrentScoreText->SetText("\xc4\x90i\xe1\xbb\x83m: " + std::to_string(score));
  if (dialogHighScoreText)
    dialogHighScoreText->SetText("\xc4\x90i\xe1\xbb\x83m cao: " + std::to_string(best));
  SetActive(dialogStar1, stars > 0);
  SetActive(dialogStar2, stars > 1);
  SetActive(dialogStar3, stars > 2);
  engine::Ref<GameResult> self(this);
  if (timeRemainCountDown)
    timeRemainCountDown->StartRun(totalTimeRemain, [self](bool done) {
      if (self) self->OnRevivalTimeOut(done);
    });
  else
    engine::Log::Warning("GameResult: no revival count-down label; the offer never times out");
}

void GameResult::hideRevivalDialog() {
  // Zero makes Update return early, so the bar stops moving.
  timeRemain = 0;
  // A hidden offer must not time out later into a result nobody asked for.
  if (timeRemainCountDown) timeRemainCountDown->Stop();
  SetActive(revivalDialog, false);
}

bool GameResult::isShowRevivalDialog() const {
  return revivalDialog && revivalDialog->activeInHierarchy();
}

void GameResult::showAdsRewardToRevival() {
  engine::Ref<GameResult> self(this);
  // The first callback reloads the scene, so the lost run is not resumed. Nothing here stops the
  // count-down, so it can bring up the result while the ad is still open.
  ads.ShowRewardedAd(
      [] {
        if (GameController* gc = SessionController()) gc->ReloadScene();
      },
      [self] {
        GameController* gc = SessionController();
        if (!self || !gc) return;
        // Skips the result if the count-down has already shown it, or if the session has left
        // GAME_OVER; otherwise the stars and their sounds would be scheduled twice.
        if (gc->gameState == PlayState::GAME_OVER && !self->isShowGameResult()) {
          self->hideRevivalDialog();
          self->showGameResult();
        }
      },
      nullptr);
}

void GameResult::FillResult(const std::string& name, int score, int best) {
  if (songNameText) songNameText->SetText(name);
  if (currentScoreText) currentScoreText->SetText(std::to_string(score));
  if (highScoreText) highScoreText->SetText("\xc4\x90i\xe1\xbb\x83m cao: " + std::to_string(best));
}

void GameResult::showGameResult(const std::string& name, int score, int best, int stars,
                                float speedValue) {
  // Only the star count is kept, because ShowStars and OnRankRunDone read it. The name, scores and
  // speed go straight to the texts, so the overload without arguments still shows what the last
  // revival offer stored.
  numStar = stars;
  FillResult(name, score, best);
  ShowStars();
  SetActive(resultScreen, true);
  if (speedText) speedText->SetText(SpeedText(speedValue));
  if (rankTextRunning) rankTextRunning->setText("...");
  ScheduleUnlockCheck();
}

void GameResult::showGameResult() {
  FillResult(songName, currentScore, bestScore);
  if (speedText) speedText->SetText(SpeedText(speed));
  ShowStars();
  SetActive(resultScreen, true);
  ScheduleUnlockCheck();
}

// The main UI is looked up when the delay ends, not now, so a change of screen in between is
// respected. A main UI that is not an ISongUnlockScreen is passed over.
void GameResult::ScheduleUnlockCheck() {
  StartRoutine(DelayUtils::DelayCall(kUnlockCheckDelay, [] {
    if (!GameStatic::ins) return;
    if (auto* screen = dynamic_cast<ISongUnlockScreen*>(GameStatic::ins->mainUI.get()))
      screen->checkAndShowUnlockSong();
  }));
}

void GameResult::hideGameResult() {
  SetActive(resultScreen, false);
}

bool GameResult::isShowGameResult() const {
  return resultScreen && resultScreen->activeInHierarchy();
}

// The ranks are stored even without a label, but the rating question hangs on the end of the
// label's run, so without a label this method does not lead to it.
void GameResult::updateRankText(int newRank, int previous, int total) {
  rank = newRank;
  previousRank = previous;
  rankTotal = total;
  if (!rankTextRunning) return;
  rankTextRunning->setSuffic("/" + GameUtils::FormatThousands(total));
  engine::Ref<GameResult> self(this);
  rankTextRunning->startRun(previous, newRank, 0.5f, [self] {
    if (self) self->OnRankRunDone();
  });
}

void GameResult::ShowStars() {
  SetActive(star1, false);
  SetActive(star2, false);
  SetActive(star3, false);
  for (std::size_t i = 0; i < 3 && i < effectStar.size(); ++i)
    SetActive(effectStar[i], numStar > static_cast<int>(i));
  engine::Ref<GameResult> self(this);
  const std::pair<engine::Ref<engine::GameObject>, void (GameResult::*)()> steps[] = {
      {star1, &GameResult::RevealStar1},
      {star2, &GameResult::RevealStar2},
      {star3, &GameResult::RevealStar3}};
  for (int i = 0; i < 3 && i < numStar; ++i) {
    const auto& [star, reveal] = steps[i];
    // Zero scale gives the tween in Reveal something to grow from. A missing star still gets its
    // delayed call, so its sound plays on time.
    if (star) star->transform()->SetLocalScale({0, 0, 0});
    // Not cancelled when the screen hides: the stars and sounds still come.
    engine::Tweens::DelayedCall(
        kStarDelayStep * static_cast<float>(i + 1),
        [self, reveal = reveal] {
          if (self) ((*self.get()).*reveal)();
        },
        true);
  }
}

// Here `stars` is the place of this star, 1 to 3, not the total earned. A starSound set by the
// scene replaces GameSounds.
void GameResult::Reveal(const engine::Ref<engine::GameObject>& star, int stars) {
  if (star) {
    engine::Tweens::Scale(star->transform(), 1.0f, kStarScaleTime);
    star->SetActive(true);
  }
  if (starSound) {
    starSound(stars);
  } else if (GameSounds::ins) {
    GameSounds::ins->playStarResult(stars);
  }
}

void GameResult::RevealStar1() {
  Reveal(star1, 1);
}
void GameResult::RevealStar2() {
  Reveal(star2, 2);
}
void GameResult::RevealStar3() {
  Reveal(star3, 3);
}

// The result follows whatever the flag says. The offer is hidden first, which also calls Stop on
// the count-down that is making this call.
void GameResult::OnRevivalTimeOut(bool /*unused*/) {
  hideRevivalDialog();
  showGameResult();
}

void GameResult::OnRankRunDone() {
  if (numStar > 1 && askForRating) askForRating();
}
