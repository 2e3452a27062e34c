// Judging and score, board speed, and the ways a session ends.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/core/CustomDebug.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/haptics/Haptics.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/Judging.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlayTuning.h"
#include "game/gameplay/StorySequences.h"
#include "game/gameplay/TextScoreBonusEffect.h"

// Judges hits, keeps score and combo, sets the board's speed and takes the session through its
// ways out. A finished song runs from OnSongEnd to NextLevel and on to the next session or
// GoToHome; a lost one goes through PreGameOver, from which Revival can resume play or gameOver
// closes it. Final ends report through EndSession, which raises onSessionEnd once, while
// songEndDone_, nextLevelDone_, preGameOverDone_, gameOverDone_ and leaving_ keep steps from
// running twice. The routines that change scene wait in real time and then let the ads go first.
HitJudgement GameController::JudgeBox(const BoxBase& box) const {
  // At the moment of the touch being handled (the box was higher then), else now.
  return judging::JudgeDistance(box.y() - touchLineY());
}

HitJudgement GameController::PlayBoxTouchedEffectText(BoxBase& box) {
  const HitJudgement j = JudgeBox(box);
  ++hitCount;
  // combo changes before j is returned, so a GetScoreTouchedBonus call made afterwards counts this
  // hit. Anything but PERFECT drops it to 0; the text appears from the second PERFECT in a row, as
  // " x2".
  combo = j == HitJudgement::PERFECT ? combo + 1 : 0;
  const std::string text = combo < 2 ? std::string() : " x" + std::to_string(combo);
  if (mapData && mapData->textScoreBonusEffect)
    mapData->textScoreBonusEffect->PlayEffectByState(j, text);
  return j;
}

int GameController::GetScoreTouchedBonus(HitJudgement j) const {
  return judging::ScoreTouchedBonus(j, combo);
}

int GameController::difficultyValue() const {
  return static_cast<int>(level ? level->difficulty() : DifficultMode::normal);
}

void GameController::updateScore(int64_t newScore) {
  score = newScore;
  if (auto* h = hud()) h->RefreshScore();
}

void GameController::MissNote(int units) {
  // units weighs only on health: a call adds one to missCount whatever its units, and notDie
  // spares the health bar but not the count or the combo.
  if (!notDie && healthBar) healthBar->Decrease(units);
  ++missCount;
  if (auto* h = hud()) h->RefreshScore();
  combo = 0;
}

float GameController::GetAccuracy() const {
  // Of the player's notes judged so far (hit or missed): boxes that merely left the board,
  // the opponent's among them, say nothing of how the player plays.
  return judging::Accuracy(hitCount + missCount, missCount);
}

void GameController::countBoxPass() {
  ++boxesPassed;
  ++accuracyBoxCount;
}

void GameController::countBoxInScreen() {
  ++boxesOnScreen;
}

// ---- speed ----

float GameController::GetTrueSpeed() const {
  // Base speed plus the chart's own offset; the difficulty multiple comes later, in resetSpeed.
  return tuning::DBSPEED() + (musicController ? musicController->levelData.speedOffset : 0.0f);
}

void GameController::resetSpeed() {
  float multiple = 1;
  if (musicController && musicController->currentSong)
    multiple = musicController->currentSong->GetSpeedMultiple(level ? level->difficulty()
                                                                    : DifficultMode::normal);
  // Stored before ChangeSpeed, whose log line reads it. A true speed of 12 with a multiple of 1.5
  // gives a boxSpeed of 18.
  speedMultiple_ = multiple;
  ChangeSpeed(GetTrueSpeed() * multiple);
}

void GameController::ChangeSpeed(float speed) {
  boxSpeed = speed;
  // Seconds needed to cover distanceMoving: 36 units at speed 12 take 3. A speed of zero or less
  // gives 0 instead of dividing.
  timeMoving = speed > 0 ? distanceMoving / speed : 0;
  engine::Log::Info("speed change :: " + std::to_string(speed) +
                    " - timeMoving :: " + std::to_string(timeMoving) +
                    " - distanceMoving :: " + std::to_string(distanceMoving) +
                    "--- speed multiple : " + engine::text::FormatFloat(speedMultiple_));
}

bool GameController::changeGameSpeed(float s) {
  // Written as !(s > 0) so that NaN is refused along with zero and negatives.
  if (!(s > 0) || s == gameSpeed) return false;
  engine::Time::SetTimeScale(s);
  gameSpeed = s;
  // Playback rate changes together with the time scale, so the music keeps pace with scaled game
  // time.
  if (musicController && musicController->musicPlayer)
    musicController->musicPlayer->ChangePlaybackSpeed(s);
  return true;
}

// ---- ends ----

void GameController::EndSession(bool failed) {
  if (sessionEnded) return;
  // Set before the event, so a listener that comes back here returns at once. The first caller
  // also fixes the failed flag: a later false from GoToHome does not overwrite a failure.
  sessionEnded = true;
  sessionFailed = failed;
  onSessionEnd.Invoke(failed);
}

void GameController::FailSession(const std::string& why) {
  if (sessionEnded) return;
  engine::Log::Error("The song cannot be played: " + why);
  // In this state PreGameOver and Revival both refuse to act.
  gameState = PlayState::PRE_GAME_OVER;
  sessionFailed = true;
  if (musicController) musicController->PauseMusic();
  // Told at once: the player is not left in front of a board that never moves.
  if (auto* h = hud()) h->ShowToast("Something went wrong! Please try again later!");
  EndSession(true);
  if (!loadScenesOnLeave || leaving_) return;
  // Claimed here because this path bypasses GoToHome; a later call to it then returns at once.
  leaving_ = true;
  // No overlay: it would hide the toast. The player has a moment to read it.
  const bool story = level && level->isStoryMode();
  StartRoutine(GoToHomeCor(story ? "Home" : "LevelSelect", 2.0f));
}

void GameController::OnSongEnd() {
  if (songEndDone_) return;
  songEndDone_ = true;
  engine::Log::Info("Song end. Start bonus time");
  gameState = PlayState::PRE_GAME_OVER;
  StorySequences* story = StorySequences::Of(*this);
  // When an ending sequence plays, NextLevel is not called from here.
  if (!story || !story->PlayEnd()) {
    AudioManager2::Instance()->StopBGM();
    canStart = true;
    NextLevel();
  }
}

void GameController::NextLevel() {
  if (nextLevelDone_) return;
  nextLevelDone_ = true;
  gameState = PlayState::PRE_GAME_OVER;
  const int songNumber = level ? level->currentSongId() : 0;
  engine::Analytics::ProgressionEvent(engine::ProgressionStatus::Complete,
                                      songID + std::to_string(songNumber),
                                      judging::ClampScore(score));
  // Recorded before EndSession, so listeners of onSessionEnd run after the level has been given
  // the score.
  if (level) level->AddScore(judging::ClampScore(score));
  EndSession(false);
  std::optional<Song> next = level ? level->NextSong() : std::nullopt;
  if (!next) {
    GoToHome();
    return;
  }
  // next can hold a value only if level is set, so level needs no check here.
  if (level->CanUnlockSong()) GameStatic::setSongStatus(next->id, 1);
  if (loadScenesOnLeave && !leaving_) {
    leaving_ = true;
    StartRoutine(NextLevelCor());
  }
}

void GameController::PreviousLevel() {
  // Shares nextLevelDone_ with NextLevel: whichever direction is asked for first wins.
  if (nextLevelDone_) return;
  nextLevelDone_ = true;
  gameState = PlayState::PRE_GAME_OVER;
  if (level) level->AddScore(judging::ClampScore(score));
  EndSession(false);
  std::optional<Song> previous = level ? level->PreviousSong() : std::nullopt;
  if (!previous) {
    GoToHome();
    return;
  }
  if (loadScenesOnLeave && !leaving_) {
    leaving_ = true;
    // The same routine serves both directions; it loads "Game" and is told nothing of the song.
    StartRoutine(NextLevelCor());
  }
}

void GameController::GoToHome() {
  if (leaving_) return;
  AudioManager2::Instance()->StopBGM();
  AudioManager2::Instance()->PlaySFX("gameOverEnd", "");
  // Does nothing when arriving from NextLevel or PreviousLevel, which have already ended the
  // session.
  EndSession(false);
  if (!loadScenesOnLeave) {
    if (ads) ads->ShowBanner();
    return;
  }
  leaving_ = true;
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading();
  if (ads) ads->ShowBanner();
  const bool story = level && level->isStoryMode();
  if (story && LevelController::ins) LevelController::ins->backFromStory = true;
  StartRoutine(GoToHomeCor(story ? "Home" : "LevelSelect", 1.0f));
}

namespace {

// Whichever of the interstitial's two callbacks comes first does the work; the other is ignored.
std::function<void()> Once(std::function<void()> work) {
  // The flag is shared on the heap because copying a std::function copies its captures: the copies
  // held by both callbacks must see one value. It is set before work runs, so a nested call is
  // ignored too.
  auto done = std::make_shared<bool>(false);
  return [work = std::move(work), done] {
    if (*done) return;
    *done = true;
    work();
  };
}

void StartOverlay() {
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading();
}

}  // namespace

engine::Routine GameController::NextLevelCor() {
  // The next session is built behind the overlay and shown once the ad is out of the way.
  std::shared_ptr<engine::AsyncOperation> next;
  if (engine::World* w = engine::World::Current()) next = w->LoadSceneAsync("Game");
  if (next) next->allowSceneActivation = false;
  co_await engine::WaitForSecondsRealtime(1.0f);
  StartOverlay();
  co_await engine::WaitForSecondsRealtime(0.6f);
  AudioManager2::Instance()->StopBGM();
  // Capturing next by value keeps the load operation alive after this routine has finished.
  // Without one, the scene is loaded directly.
  auto activate = Once([next] {
    if (next)
      next->allowSceneActivation = true;
    else if (engine::World* w = engine::World::Current())
      w->LoadScene("Game");
  });
  if (!ads) {
    activate();
    co_return;
  }
  ads->ShowInterstitialAndLoading(
      [activate](bool shown) {
        // With no ad shown there is nothing to wait for; otherwise the second callback switches
        // the scene.
        if (!shown) activate();
        StartOverlay();
      },
      [activate] {
        activate();
        StartOverlay();
      });
}

// scene is a copy in the coroutine's frame; a reference to the caller's temporary string would
// dangle after the first wait.
engine::Routine GameController::GoToHomeCor(std::string scene, float wait) {
  co_await engine::WaitForSecondsRealtime(wait);
  auto load = Once([scene] {
    if (engine::World* w = engine::World::Current()) w->LoadScene(scene);
  });
  if (!ads) {
    load();
    co_return;
  }
  ads->ShowInterstitialAndLoading(
      [load](bool shown) {
        if (!shown) load();
      },
      load);
}

void GameController::ReloadScene() {
  // Nothing else leaves this scene once the reload is asked for.
  leaving_ = true;
  AudioManager2::Instance()->StopBGM();
  if (engine::World* w = engine::World::Current()) w->LoadScene("Game");
}

void GameController::ReturnScoreTexts() {
  // Walks a copy, since Release may change the pool's used list during the loop.
  for (auto& o : std::vector<engine::Ref<engine::GameObject>>(boxNumPool.usedObjects()))
    if (o) boxNumPool.Release(o.get(), false);
}

void GameController::PreGameOver() {
  if (songID == "tutorial") return;
  // Only a run in play can be lost. The score is not added to the level and EndSession is not
  // called yet, since Revival may still continue the run.
  if (preGameOverDone_ || gameState != PlayState::PLAYING) return;
  preGameOverDone_ = true;
  engine::Log::Info("PreGameOver");
  gameState = PlayState::GAME_OVER;
  ReturnScoreTexts();
  // The last hit's judgement would show through the revival question over it.
  if (mapData && mapData->textScoreBonusEffect) mapData->textScoreBonusEffect->Hide();
  StorySequences* story = StorySequences::Of(*this);
  if (!story || !story->PlayLose()) {
    AudioManager2::Instance()->StopBGM();
    canStart = true;
    if (auto* h = hud()) h->ShowReplayScreen();
  }
  if (musicController) musicController->PauseMusic();
  // Has to follow the StopBGM above, which would otherwise silence it.
  AudioManager2::Instance()->PlayBGMusic("gameOver");
  engine::Analytics::ProgressionEvent(engine::ProgressionStatus::Fail,
                                      songID + std::to_string(level ? level->currentSongId() : 0),
                                      judging::ClampScore(score));
  engine::Haptics::Play(engine::Haptics::Impact::Heavy);
}

void GameController::gameOver() {
  if (gameOverDone_) return;
  // From here on Revival refuses, so this loss is final.
  gameOverDone_ = true;
  engine::Log::Info("GameOver");
  gameState = PlayState::GAME_OVER;
  if (gGameOver) gGameOver->SetActive(true);
  if (level) level->AddScore(judging::ClampScore(score));
  if (ads) ads->ShowBanner();
  EndSession(false);
}

void GameController::Revival() {
  if (gameOverDone_ || sessionEnded || gameState != PlayState::GAME_OVER) return;
  // Filled before play restarts, so the new life does not begin on an empty bar.
  if (healthBar) healthBar->RefillFull();
  if (GameStatic::ins) ++GameStatic::ins->numberRevival;
  preGameOverDone_ = false;  // a new life may run out again
  startGame(0);
}

void GameController::RevivalWhenAdClosed(std::function<bool()> adOnScreen,
                                         std::function<void()> then) {
  if (gameOverDone_ || sessionEnded || gameState != PlayState::GAME_OVER) {
    // then runs on refusal as well, so the caller hears back either way.
    if (then) then();
    return;
  }
  StartRoutine(ReviveAfterAd(std::move(adOnScreen), std::move(then)));
}

engine::Routine GameController::ReviveAfterAd(std::function<bool()> adOnScreen,
                                              std::function<void()> then) {
  // The reward may come while the ad still covers the screen: the run stays in its game-over
  // state, board and music still, so nothing can be lost behind the ad.
  if (adOnScreen) {
    engine::WaitUntil closed([adOnScreen] { return !adOnScreen(); });
    co_await closed;
  }
  // Revival checks the state again, as the session may have ended during the ad; then runs whether
  // or not the revival went through.
  Revival();
  if (then) then();
}
