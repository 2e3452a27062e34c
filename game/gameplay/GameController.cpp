/*
 * Runs one play of a song, from building the stage to moving the board in step with the music.
 * Start fits the camera, then initGame loads chart, stage, tap line and music, and startGame leads
 * through two routines to PLAYING. From then on Update advances playClock and moves the board by
 * the same step, and the music joins once playClock reaches timeMoving. gameState decides what may
 * run, so pausing stops the waiting routines and resuming starts a new count-down. The rest slides
 * the background between the singing figures.
 */
#include "game/gameplay/GameController.h"

#include "game/core/GameUtils.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager2.h"
#include "game/core/CustomDebug.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/gameplay/PlaySettings.h"
#include "game/gameplay/PlayTuning.h"
#include "game/gameplay/StorySequences.h"
#include "game/gameplay/TextScoreBonusEffect.h"

using engine::Vec3;

// The switch has no default; a value outside the enum falls through to "?".
const char* PlayStateName(PlayState state) {
  switch (state) {
    case PlayState::PREPARING:
      return "PREPARING";
    case PlayState::PLAYING:
      return "PLAYING";
    case PlayState::PAUSE:
      return "PAUSE";
    case PlayState::GAME_OVER:
      return "GAME_OVER";
    case PlayState::PRE_GAME_OVER:
      return "PRE_GAME_OVER";
  }
  return "?";
}

// Null when gameUI is unset or is not a SessionHud, so callers test the result before using it.
SessionHud* GameController::hud() const {
  return dynamic_cast<SessionHud*>(gameUI.get());
}

// Until initGame has placed a tap line, the unscaled tuning value stands in for it.
float GameController::tapLineY() const {
  return tTapArea ? tTapArea->position().y : tuning::LINEPOSY();
}

float GameController::boardY() const {
  return boxsContainer ? boxsContainer->transform()->localPosition().y : 0.0f;
}

// A lane out of range or without a start position reads as 0, which is also a valid x.
float GameController::laneX(int lane) const {
  if (lane < 0 || lane >= kLaneCount || !defaulBoxPos[lane]) return 0;
  return defaulBoxPos[lane]->position().x;
}

int GameController::chartNoteCount() const {
  return musicController ? musicController->levelData.noteCount : 0;
}

// THIS is set in Awake so that code running from Start onwards can find the session.
void GameController::Awake() {
  THIS = this;
  engine::Time::SetTargetFrameRate(60);
}

void GameController::Start() {
  // The stored switch holds however the song was reached (the home screen applies it too).
  if (engine::Haptics::enabled() != play_settings::isVibration())
    engine::Haptics::SetEnabled(play_settings::isVibration());
  if (engine::Haptics::enabled()) engine::Haptics::Prepare();  // before the first hit, not at it
  if (mainCamera) {
    const float oldSize = mainCamera->orthographicSize;
    const float aspect = std::min(mainCamera->aspect(), tuning::MAX_CAMERA_ASPECT());
    // Size times aspect stays 3.2 up to the aspect cap, which keeps the visible width the same on
    // narrow screens. At aspect 0.5 the size is 6.4; if it was 5 before, cameraRatio_ is 1.28 and
    // the parts below are moved or scaled by that.
    if (aspect > 0) mainCamera->orthographicSize = 3.2f / aspect;
    cameraRatio_ = oldSize > 0 ? mainCamera->orthographicSize / oldSize : 1.0f;
  }
  if (bottom1Transform)
    bottom1Transform->SetLocalPosition(bottom1Transform->localPosition() * cameraRatio_);
  if (topTransform) topTransform->SetLocalPosition(topTransform->localPosition() * cameraRatio_);
  if (background)
    background->transform()->SetLocalScale(background->transform()->localScale() * cameraRatio_);

  std::optional<Song> song = level ? level->currentSong() : std::nullopt;
  if (!song) {
    FailSession("no current song");
    return;
  }
  initGame(*song);
  // initGame returns nothing, so a failed preparation shows only in this flag.
  if (sessionFailed) return;

  // Has to follow initGame, which places the tap line that tapLineY reads.
  if (defaulBoxPos[0]) distanceMoving = defaulBoxPos[0]->position().y - tapLineY();
  engine::Log::Info("distanceMoving :: " + std::to_string(distanceMoving));
  _Replay();
  if (auto* h = hud()) h->RefreshScore();
  AudioManager2::Instance()->StopBGM();
  if (ads && tuning::ISBINGAME() != 1) ads->HideBanner();
  engine::Analytics::ProgressionEvent(engine::ProgressionStatus::Start,
                                      songID + std::to_string(level->currentSongId()));
}

// Listeners are removed by the ids kept when they were added, and the ids are then cleared, so a
// second call finds nothing to remove. Both a new preparation and OnDestroy rely on this.
void GameController::ClearSubscriptions() {
  for (auto& [character, id] : beatIds_) {
    (void)character;
    if (musicController) musicController->onBPMTick.Remove(id);
  }
  beatIds_.clear();
  if (healthBar && dieId_) healthBar->onDie.Remove(dieId_);
  dieId_ = 0;
  if (musicController && musicFailId_) musicController->onMusicFailed.Remove(musicFailId_);
  musicFailId_ = 0;
  if (musicController) musicController->UnsubscribeAll();
}

void GameController::initGame(const Song& song) {
  songID = song.id;
  isDataSwap = song.isDataSwap;
  // A second preparation replaces the first: no doubled listener or stage.
  ClearSubscriptions();
  if (mapObject_) engine::Object::DestroyImmediate(mapObject_.get());
  if (tapObject_) engine::Object::DestroyImmediate(tapObject_.get());
  if (!musicController) {
    FailSession("no music controller");
    return;
  }
  const DifficultMode difficulty = level ? level->difficulty() : DifficultMode::normal;
  musicController->Init(song, this, difficulty);
  // A chart without segments still plays its music, with no boxes.
  if (!musicController->levelData.isLoaded) {
    FailSession("no chart for " + song.id);
    return;
  }
  const int bpm = musicController->levelData.bpm;
  // NUMBCFCHAR beats turned into seconds: 8 beats at 120 bpm give 8 * 60 / 120 = 4. A bpm of 0
  // gives interval 0, which switches the timed focus change in Update off.
  focusInterval = bpm > 0 ? static_cast<float>(tuning::NUMBCFCHAR()) * 60.0f / bpm : 0.0f;
  CustomDebug::Log(" time change focus num " + std::to_string(tuning::NUMBCFCHAR()) + " + bpm " +
                   std::to_string(bpm) + " ");

  engine::Ref<GameController> self(this);
  // Added before LoadMusic is called below, so a failure reported during that call is heard too.
  musicFailId_ = musicController->onMusicFailed.Add([self] {
    if (self) self->FailSession("the music could not be loaded");
  });

  if (background) {
    const std::string path = "maps/" + song.id;
    engine::GameObject* map = engine::Resources::Instantiate(path, background->transform());
    if (!map) {
      FailSession("no stage at " + path);
      return;
    }
    map->SetActive(true);
    mapObject_ = map;
    mapData = map->GetComponent<MapData>();
  }
  // Catches a stage without the component, and also a scene with no background, where no stage was
  // created above.
  if (!mapData) {
    FailSession("the stage of " + song.id + " has no map data");
    return;
  }

  const std::string tapPath = mapData->tapArea.empty() ? gDefaultTapArea : mapData->tapArea;
  engine::GameObject* tap = engine::Resources::Instantiate(tapPath, transform());
  if (!tap) {
    FailSession("no tap line template " + tapPath);
    return;
  }
  tapObject_ = tap;
  tTapArea = tap->transform();
  // Scaled like the other screen parts, so the line keeps its relative height after the camera
  // fit.
  tTapArea->SetLocalPosition({0, tuning::LINEPOSY() * cameraRatio_, 0});
  // Emptied first so no key of an earlier tap line stays. Keys with a lane out of range are
  // ignored, and of two keys on one lane the later one is kept.
  listTouchEffect = {};
  for (LaneKey* key : tap->GetComponentsInChildren<LaneKey>(true))
    if (key->lane >= 0 && key->lane < kLaneCount) listTouchEffect[key->lane] = key;

  // A stage that names no note template leaves the current one in place.
  if (!mapData->shortNote.empty()) boxSquareTemplate = mapData->shortNote;
  if (!mapData->longNote.empty()) boxSquareLongTemplate = mapData->longNote;

  if (level && level->isSwapCharacter()) {
    if (song.IsCharacterUnlocked())
      mapData->SwapCharacter();
    else
      level->SetSwapCharacter(false);
  }
  // Read after the block above, which clears the flag when the song's character is locked; figures
  // and lanes then agree.
  const bool swap = level && level->isSwapCharacter();
  for (Character* c :
       {mapData->myPlayer.get(), mapData->opPlayer.get(), mapData->partnerPlayer.get()})
    if (c) c->swapLanes = swap;

  auto followBeat = [this](Character* c) {
    if (!c) return;
    engine::Ref<Character> ref(c);
    beatIds_.emplace_back(ref, musicController->onBPMTick.Add([ref](int value) {
      if (ref) ref->Idle(value);
    }));
  };
  followBeat(mapData->myPlayer.get());
  followBeat(mapData->opPlayer.get());
  // Partner and opponent can be the same figure, and a second listener would call its Idle twice
  // on one beat.
  if (mapData->partnerPlayer && mapData->partnerPlayer.get() != mapData->opPlayer.get())
    followBeat(mapData->partnerPlayer.get());
  // Rebuilt from nothing for this stage: the tap line, then the stage itself, then the objects the
  // stage lists.
  auto& ticks = musicController->listTick;
  ticks.clear();
  ticks.emplace_back(tap);
  ticks.emplace_back(mapData->gameObject());
  for (auto& o : mapData->listTick) ticks.push_back(o);
  for (auto& o : ticks)
    if (o) musicController->Subscribe(o.get());

  if (healthBar) {
    dieId_ = healthBar->onDie.Add([self] {
      if (self) self->PreGameOver();
    });
    healthBar->Reset(mapData.get());
  }

  musicController->LoadMusic(song);
  // A load that failed at once has already ended the session, so neither story nor count-down may
  // begin.
  if (sessionFailed) return;

  StorySequences* story = StorySequences::Of(*this);
  if (mapData->listStartAnimation.empty() || !story) {
    OnStartAnimationsDone();
  } else {
    // The story pieces play first; their done step starts the game.
    canStart = false;
    if (story->started()) story->PlayStart();
  }
}

// Resets the counters for a new attempt and stores one more play. It starts nothing itself.
void GameController::_Replay() {
  resetSpeed();
  ResetBoard();
  score = 0;
  accuracyBoxCount = 0;
  hitCount = 0;
  engine::PlayerPrefs::SetInt(
      "number_time_play_song",
      GameUtils::CountOneMore(engine::PlayerPrefs::GetInt("number_time_play_song", 0)));
  engine::PlayerPrefs::Save();
  if (GameStatic::ins) GameStatic::ins->numberRevival = 0;
  isRevival = false;
  combo = 0;
  missCount = 0;
}

// Lifts the music controller's block on starting; the count-down still needs a call to startGame.
void GameController::replay() {
  _Replay();
  if (musicController) musicController->SetCanStartGame(true);
}

// Mode 2 skips the CanStartGame test. Modes above 0 switch note generation on and count as a fresh
// start, while mode 0 counts as a resume if the player was revived or the board has already moved.
void GameController::startGame(int mode) {
  if (!canStart) return;
  // Paused before it could start: the resume starts it.
  if (gameState == PlayState::PAUSE) return;
  if (mode != 2 && (!musicController || !musicController->CanStartGame())) return;
  if (sessionEnded) return;
  if (auto* h = hud()) h->StoryAnimationEnded();
  hasStarted = true;
  bool isPause = false;
  if (mode > 0) {
    musicController->SetCanGenerateNextNote(true);
  } else {
    // A revival resumes the music where it stopped, with the board.
    isPause = isRevival || playClock > 0;
  }
  StartCountDown(isPause);
}

void GameController::StartCountDown(bool isPause) {
  // One count-down at a time: a newer one replaces any still waiting.
  StopRoutine(countDown_);
  StopRoutine(startPlay_);
  countDown_ = StartRoutine(CountDownRoutine(isPause));
}

engine::Routine GameController::CountDownRoutine(bool isPause) {
  // startGame can be reached from inside initGame, before Start has called _Replay. Waiting for
  // the end of the frame puts the reading of timeMoving after that reset.
  co_await engine::WaitForEndOfFrame();
  // A resume waits a full 3 seconds. A fresh start subtracts the board's lead-in: with timeMoving
  // 2 the count lasts 1 second, the boxes travel for 2, and the music enters 3 seconds after the
  // count began.
  const float wait = isPause ? 3.0f : std::fabs(3.0f - timeMoving);
  startPlay_ = StartRoutine(StartPlayRoutine(wait, isPause));
  if (auto* h = hud()) h->StartCountDown(wait);
}

engine::Routine GameController::StartPlayRoutine(float ms, bool isPause) {
  // The wait is in seconds, in spite of the parameter's name.
  co_await engine::WaitForSeconds(ms);
  if (gameState == PlayState::PAUSE || sessionEnded) co_return;
  gameState = PlayState::PLAYING;
  // Puts the clock right at the threshold Update compares with, so the board moves on the next
  // frame with a positive delta.
  if (!isPause) currentTimeMusic = static_cast<float>(timeWaitBeforStart);
  // The music joins when the first boxes reach the tap line, after `timeMoving` seconds of
  // board movement. The board clock stands still while paused, so a pause in the lead-in
  // cannot put the music out of step with the board.
  auto arrived = [this] { return gameState != PlayState::PLAYING || playClock >= timeMoving; };
  if (!arrived()) {
    engine::WaitUntil boxesArrived(arrived);
    co_await boxesArrived;
  }
  // The wait above also ends when the state leaves PLAYING, so the state is tested again before
  // the music starts.
  if (gameState == PlayState::PLAYING && !sessionEnded) musicController->PlayMusic();
}

// PREPARING is included so that a count-down can be paused as well as the play itself.
bool GameController::CanPause() const {
  return !sessionEnded && (gameState == PlayState::PLAYING || gameState == PlayState::PREPARING);
}

void GameController::PauseGame() {
  if (!CanPause()) return;
  gameState = PlayState::PAUSE;
  // A count-down under way is dropped: the resume runs its own.
  StopRoutine(countDown_);
  StopRoutine(startPlay_);
  if (auto* h = hud()) h->StopCountDown();
  if (musicController) musicController->PauseMusic();
  // The last hit's judgement would show through the pause panel over it.
  if (mapData && mapData->textScoreBonusEffect) mapData->textScoreBonusEffect->Hide();
}

void GameController::ResumeGame() {
  if (gameState != PlayState::PAUSE) return;
  // Has to leave PAUSE first, because startGame refuses to run in that state. If story pieces
  // still hold canStart false, startGame returns and OnStartAnimationsDone starts the game later.
  gameState = PlayState::PREPARING;
  if (hasStarted)
    StartCountDown(playClock > 0);
  else
    startGame(1);
}

void GameController::OnApplicationPause(bool paused) {
  // The game scene is the current screen whenever this controller lives.
  if (paused) {
    if (gameState == PlayState::PLAYING) PauseGame();
  } else if (gameState == PlayState::PAUSE) {
    if (auto* h = hud()) h->HidePausePanel();
    ResumeGame();
  }
}

void GameController::PauseKey() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::P)) return;
  // The panel calls depend on a HUD; pausing and resuming work without one.
  SessionHud* h = hud();
  if (gameState == PlayState::PAUSE) {
    if (h) h->HidePausePanel();
    ResumeGame();
  } else if (CanPause()) {
    if (h) h->ShowPausePanel();
    PauseGame();
  }
}

void GameController::DebugKeys() {
#ifndef NDEBUG
  using engine::Input;
  using engine::KeyCode;
  // Not the arrow keys: they play the lanes.
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_n))) NextLevel();
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_b))) PreviousLevel();
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_r))) ReloadScene();
  if (Input::GetKeyDown(KeyCode::S) && mapData && level) {
    level->SetSwapCharacter(!level->isSwapCharacter());
    mapData->SwapCharacter();
  }
  if (Input::GetKeyDown(static_cast<KeyCode>(SDLK_e)) && gameState == PlayState::PLAYING)
    OnSongEnd();
#endif
}

void GameController::Update() {
  // Read before the state test below, since a paused game must still hear the key that resumes it.
  PauseKey();
  DebugKeys();
  if (gameState != PlayState::PLAYING) return;
  const float dt = engine::Time::deltaTime();
  currentTimeMusic += dt;
  if (focusInterval > 0) focusTimer += dt;
  if (currentTimeMusic > timeWaitBeforStart) {
    const float step = BoardStep(dt);
    playClock += step;
    // Both branches meet at the hand-over: with timeMoving 2, playClock reaches 2 as the music
    // stands at 0, and 0 + 2 is again 2. Beyond that the horizon stays timeMoving ahead of the
    // song.
    spawnHorizon =
        playClock < timeMoving ? playClock : musicController->GetCurrentTimePlay() + timeMoving;
    ParseMap();
    if (boxsContainer) {
      engine::Transform* board = boxsContainer->transform();
      // Uses the same step as playClock, so the distance moved and the time counted cannot drift
      // apart.
      board->SetLocalPosition(board->localPosition() + Vec3{0, -1, 0} * (boxSpeed * step));
    }
    HandleTouches();
    if (playClock > LaneKey::kLetterSeconds) HideLaneLetters();
    // The state is tested again in case a call above has left PLAYING during this frame.
    if (gameState == PlayState::PLAYING && musicController->CheckEndSong()) OnSongEnd();
  }
  // Alternates the two sides; with nobody or the opponent in focus, the player's own figure is
  // next. FocusCharacter resets the timer.
  if (focusInterval > 0 && focusTimer > focusInterval && mapData) {
    FocusCharacter(focusedCharacter.get() == mapData->myPlayer.get() ? mapData->opPlayer.get()
                                                                     : mapData->myPlayer.get());
  }
}

void GameController::HideLaneLetters() {
  for (auto& key : listTouchEffect)
    if (key && key->letter && key->letter->activeSelf()) key->letter->SetActive(false);
}

float GameController::BoardStep(float dt) {
  // While the music plays the board follows the song clock (the sample being heard), so
  // boxes meet the line with the music even when frames and the sound card drift apart.
  const engine::AudioSource* inst = musicController && musicController->musicPlayer
                                        ? musicController->musicPlayer->instSource.get()
                                        : nullptr;
  if (!inst || !inst->isPlaying() || musicController->clockOverride) {
    // -1 marks that no song time is held. Without it, the first step after a stop would include
    // the gap since the last reading.
    boardSongClock_ = -1;
    return dt;
  }
  const double now = musicController->GetCurrentTimePlay();
  const double last = boardSongClock_;
  boardSongClock_ = now;
  if (last < 0) return dt;  // the first frame of the music: from here on the clock leads
  // From 10.00 to 10.02 the step is 0.02. A clock that slips back gives 0, so boxes never move up,
  // and a jump of 3 seconds is cut to 1.
  return static_cast<float>(std::clamp(now - last, 0.0, 1.0));
}

void GameController::OnDestroy() {
  // Comes before Dispose, while the music controller's events are still there to be removed from.
  ClearSubscriptions();
  if (musicController) musicController->Dispose();
  // A newer controller may have put itself in THIS during its Awake, and must not be cleared by
  // the old one.
  if (THIS.get() == this) THIS = nullptr;
}

// ---- story sequences and camera ----

void GameController::OnStartAnimationsDone() {
  // Called by initGame directly when the stage has no start pieces. A session already started is
  // not started again.
  AudioManager2::Instance()->StopBGM();
  canStart = true;
  if (!hasStarted) startGame(1);
}

void GameController::OnEndAnimationsDone() {
  AudioManager2::Instance()->StopBGM();
  canStart = true;
  NextLevel();
}

void GameController::OnLoseAnimationsDone() {
  AudioManager2::Instance()->StopBGM();
  canStart = true;
  if (auto* h = hud()) h->ShowReplayScreen();
}

// Slides the background under a fixed camera to bring a figure into view; null slides it back to x
// 0. The timer is reset here so that a focus asked for by a note also delays the next timed
// change.
void GameController::FocusCharacter(Character* c) {
  focusedCharacter = c;
  focusTimer = 0;
  if (!background) return;
  engine::Transform* bg = background->transform();
  // One slide at a time: a newer focus replaces the one still running.
  engine::TweenManager::KillTarget(bg);
  if (!c) {
    engine::Tweens::MoveX(bg, 0, kFocusSeconds);
    return;
  }
  Vec3 look =
      (mapData && c == mapData->myPlayer.get()) ? c->GetLeftPosition() : c->GetRightPosition();
  float x = look.x, y = 0;
  // A figure's own focus point replaces the side position and is the one case that also shifts the
  // view vertically.
  if (c->focusCameraTranform) {
    x = c->focusCameraTranform->position().x;
    y = c->focusCameraTranform->position().y;
  }
  Vec3 p = bg->position();
  // The look point moves along with the background, so its distance is subtracted from the current
  // place: background at -1 and look point at 0.5 give -1.5, which brings that point to 0.
  engine::Tweens::Move(bg, {FramedSlide(p.x - x, *c), p.y - y, 0}, kFocusSeconds);
}

// Corrects a wanted background x so that the figures stay inside the camera's view. Reaches are
// kept relative to the background, so they hold wherever it slides.
float GameController::FramedSlide(float x, const Character& focused) const {
  if (!mainCamera || !mapData || !background) return x;
  const engine::Rect view = mainCamera->WorldRect();
  const float now = background->transform()->position().x;
  // How far each figure reaches to the left and right of the background's own x.
  auto reach = [now](const Character* c, float* lo, float* hi) {
    if (!c || !c->bodyRenderer || !c->gameObject()->activeInHierarchy()) return;
    // A little room for a pose that reaches wider than the one shown now.
    constexpr float kRoom = 0.1f;
    engine::Rect b = c->GetFigureBounds();
    b.x -= kRoom;
    b.width += 2 * kRoom;
    if (b.width <= 0) return;
    *lo = std::min(*lo, b.x - now);
    *hi = std::max(*hi, b.xMax() - now);
  };
  // Starts inverted, so hi stays below lo when no figure could be measured, and x is then returned
  // unchanged.
  float lo = 1e9f, hi = -1e9f;
  for (const Character* c :
       {mapData->myPlayer.get(), mapData->opPlayer.get(), mapData->partnerPlayer.get()})
    reach(c, &lo, &hi);
  // If the figures together are wider than the view, only the focused one is kept inside; if that
  // one is too wide as well, x stays as asked.
  if (hi - lo > view.width) {
    lo = 1e9f;
    hi = -1e9f;
    reach(&focused, &lo, &hi);
  }
  if (hi < lo || hi - lo > view.width) return x;
  // With a view from -3 to 3, lo -2 and hi 3.5, x may lie from -1 to -0.5, so a wanted -1.5
  // becomes -1. The width test above keeps the lower limit from passing the upper.
  return std::clamp(x, view.x - lo, view.xMax() - hi);
}

// Takes effect once per box, as isTriggerPerfect is set at the end. While no stage is there it
// returns without setting it.
void GameController::NoteFocus(BoxBase& box) {
  if (box.isTriggerPerfect || !mapData) return;
  // Needs two untouched boxes in a row; a single miss does not reach the volume call.
  if (!box.isTouched && box.previousBox && !box.previousBox->isTouched && musicController &&
      musicController->musicPlayer)
    musicController->musicPlayer->SetVolume(true, 0);
  const float now = engine::Time::timeSinceLevelLoad();
  auto sideOf = [this](bool opponent) {
    return opponent ? mapData->opPlayer.get() : mapData->myPlayer.get();
  };
  // The first box sets the focus at once. Later, a box whose successor belongs to the other side
  // moves the focus early, provided the last switch is more than MINTCF seconds old and the gap on
  // the board exceeds MINDCF; quick exchanges would otherwise swing the view back and forth.
  if (!box.previousBox ||
      (box.nextBox && box.nextBox->isOpponent != box.isOpponent &&
       now - lastFocusSwitchTime > tuning::MINTCF() &&
       box.nextBox->transform()->localPosition().y - box.transform()->localPosition().y >
           tuning::MINDCF())) {
    // Looks ahead to the next box's side; the last box has none and uses its own.
    BoxBase* target = box.nextBox ? box.nextBox.get() : &box;
    focusOnOpponent = target->isOpponent;
    FocusCharacter(sideOf(target->isOpponent));
    // Catches up when the focus is on the wrong side for this box, under the same time limit but
    // with no demand on distance.
    lastFocusSwitchTime = now;
  } else if (focusOnOpponent != box.isOpponent && now - lastFocusSwitchTime > tuning::MINTCF()) {
    FocusCharacter(sideOf(box.isOpponent));
    lastFocusSwitchTime = now;
    focusOnOpponent = box.isOpponent;
  }
  box.isTriggerPerfect = true;
}
