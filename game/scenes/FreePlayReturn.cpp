#include "game/scenes/FreePlayReturn.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MusicController.h"

void FreePlayReturn::Register(engine::World& world) {
  world.sceneLoaded.Add([](const std::string& name) {
    if (name != "Game") return;
    FreePlayRound* round = ListSongController::CurrentFreePlayRound();
    GameController* gc = GameController::THIS.get();
    if (!round || !gc) return;
    // A round from the list plays in free play; anything else (a story week) forgets it.
    if (!LevelController::ins || LevelController::ins->gameMode != GameMode::FreePlay) {
      ListSongController::TakeFreePlayOutcome();
      return;
    }
    gc->gameObject()->AddComponent<FreePlayReturn>()->session = gc;
  });
}

void FreePlayReturn::Start() {
  GameController* gc = session.get();
  if (!gc) return;
  engine::Ref<FreePlayReturn> self(this);
  handler_ = gc->onSessionEnd.Add([self](bool failed) {
    if (self) self->OnSessionEnd(failed);
  });
}

void FreePlayReturn::OnDestroy() {
  if (GameController* gc = session.get()) gc->onSessionEnd.Remove(handler_);
}

void FreePlayReturn::OnSessionEnd(bool failed) {
  GameController* gc = session.get();
  FreePlayRound* round = ListSongController::CurrentFreePlayRound();
  if (!gc || !round) return;
  const bool finished =
      gc->gameState == PlayState::PRE_GAME_OVER || gc->gameState == PlayState::GAME_OVER;
  if (!failed && !finished) {
    // Left from the pause panel: no result, the session's own way back to the list.
    ListSongController::TakeFreePlayOutcome();
    return;
  }
  FreePlayOutcome outcome;
  outcome.songId = round->songId;
  outcome.failedToLoad = failed;
  outcome.score = gc->score;
  outcome.speed = gc->playedSpeed() * 10;
  if (MusicController* music = gc->musicController.get()) {
    outcome.stars = music->GetGameStarByNotePass(0);
    if (music->currentSong) outcome.songName = music->currentSong->songName;
  }
  if (outcome.songName.empty())
    if (auto song = ListSongController::getSongByID(round->songId))
      outcome.songName = song->songName;
  ListSongController::EndFreePlayRound(outcome);
  // This round goes back to the list instead of on to the next song.
  gc->loadScenesOnLeave = false;
  if (!leaving_) {
    leaving_ = true;
    StartRoutine(LeaveRoutine());
  }
}

engine::Routine FreePlayReturn::LeaveRoutine() {
  co_await engine::WaitForSecondsRealtime(kLeaveDelay);
  if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
  auto loaded = std::make_shared<bool>(false);
  auto load = [loaded] {
    if (*loaded) return;
    *loaded = true;
    if (engine::World* w = engine::World::Current()) w->LoadScene(kListScene);
  };
  GameController* gc = session.get();
  if (AlphaLoading* loading = AlphaLoading::Instance()) loading->StartLoading();
  if (!gc || !gc->ads) {
    load();
    co_return;
  }
  // The song hid the banner; the list under it is a menu again, laid out with it.
  gc->ads->ShowBanner();
  gc->ads->ShowInterstitialAndLoading(
      [load](bool shown) {
        if (!shown) load();
      },
      load);
}
