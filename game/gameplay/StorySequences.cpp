/*
 * Plays a session's start, end and lose stories and tells the GameController when one is over.
 * PlayStart, PlayEnd and PlayLose check that the map has pieces, then Launch replaces whatever is
 * running with a Sequence coroutine, which runs the pieces one after another through RunAnimation.
 * Playing to the end and SkipAnimation both call the same closing action.
 */
#include "game/gameplay/StorySequences.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/StoryDialog.h"

StorySequences* StorySequences::Of(const GameController& session) {
  return session.GetComponent<StorySequences>();
}

void StorySequences::Awake() {
  if (!controller) controller = GetComponent<GameController>();
}

void StorySequences::Start() {
  // The isRunning test keeps a sequence launched before Start from being cut off and begun again.
  if (controller && !controller->hasStarted && !controller->sessionEnded && !isRunning())
    PlayStart();
}

// False means that there is nothing to play. The && chain stops before Launch, so canStart and a
// running sequence are left alone.
bool StorySequences::PlayStart() {
  return controller && controller->mapData && !controller->mapData->listStartAnimation.empty() &&
         Launch(StartAnimationRoutine());
}

bool StorySequences::PlayEnd() {
  return controller && controller->mapData && !controller->mapData->listEndAnimation.empty() &&
         Launch(EndAnimationRoutine());
}

bool StorySequences::PlayLose() {
  return controller && controller->mapData && !controller->mapData->listLoseAnimation.empty() &&
         Launch(LoseAnimationRoutine());
}

bool StorySequences::Launch(engine::Routine sequence) {
  // A piece runs as a routine of its own, so stopping the sequence and stopping its piece are two
  // separate steps.
  StopRoutine(animationRoutine_);
  StopRoutine(piece_);
  // Play cannot start while a sequence runs.
  controller->canStart = false;
  animationRoutine_ = StartRoutine(std::move(sequence));
  controller->animationRoutine = animationRoutine_;
  return true;
}

engine::Routine StorySequences::StartAnimationRoutine() {
  GameController* gc = controller.get();
  return Sequence(gc && gc->mapData ? gc->mapData->listStartAnimation
                                    : std::vector<engine::Ref<engine::GameObject>>{},
                  gc && gc->mapData ? gc->mapData->backgroundMusicStart : nullptr, false,
                  [session = controller] {
                    // The session may be gone by the time the story ends, so the captured
                    // reference is tested first.
                    if (session) session->OnStartAnimationsDone();
                  });
}

engine::Routine StorySequences::EndAnimationRoutine() {
  GameController* gc = controller.get();
  return Sequence(gc && gc->mapData ? gc->mapData->listEndAnimation
                                    : std::vector<engine::Ref<engine::GameObject>>{},
                  gc && gc->mapData ? gc->mapData->backgroundMusicEnd : nullptr, true,
                  [session = controller] {
                    if (session) session->OnEndAnimationsDone();
                  });
}

engine::Routine StorySequences::LoseAnimationRoutine() {
  GameController* gc = controller.get();
  return Sequence(gc && gc->mapData ? gc->mapData->listLoseAnimation
                                    : std::vector<engine::Ref<engine::GameObject>>{},
                  gc && gc->mapData ? gc->mapData->backgroundMusicEnd : nullptr, true,
                  [session = controller] {
                    if (session) session->OnLoseAnimationsDone();
                  });
}

// The parameters are taken by value because the coroutine outlives the call, and references to the
// caller's temporaries would dangle after the first wait.
engine::Routine StorySequences::Sequence(std::vector<engine::Ref<engine::GameObject>> pieces,
                                         engine::AudioClipPtr music, bool atEnd,
                                         std::function<void()> done) {
  if (controller) {
    if (SessionHud* hud = controller->hud()) hud->StoryAnimationStarted();
  }
  // Set before the first wait, so a skip during the opening delay already finds its action.
  skipAction = done;
  if (atEnd && controller) controller->FocusCharacter(nullptr);
  if (music)
    AudioManager2::Instance()->PlayBGMusic(music, true);
  else
    engine::Log::Warning("Story sequence without its background music");
  if (atEnd) co_await engine::WaitForSeconds(kEndSequenceDelay);
  for (auto& piece : pieces) {
    if (!piece) continue;
    piece_ = StartRoutine(RunAnimation(piece));
    co_await piece_;
  }
  // Cleared before done runs: if done launches another sequence, clearing afterwards would wipe
  // the new skip action.
  skipAction = nullptr;
  if (done) done();
}

// Takes the first clip of each layer until one has a length, and divides by the speed of the
// current state in layer 0. A 3 second clip at speed 1.5 gives 2 seconds.
float StorySequences::PieceSeconds(engine::GameObject& piece) {
  auto* animator = piece.GetComponent<engine::Animator>();
  if (!animator || !animator->controller()) return 0;
  float length = 0;
  for (const auto& layer : animator->controller()->layers) {
    for (const auto& state : layer.states)
      if (state.clip) {
        length = state.clip->length;
        break;
      }
    if (length > 0) break;
  }
  const float speed = animator->GetCurrentAnimatorStateInfo(0).speed;
  const float seconds = length / speed;
  // Speed 0 makes the quotient infinite or not a number, and a negative speed makes it negative.
  // Each becomes 0, which RunAnimation takes as unknown.
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

engine::Routine StorySequences::RunAnimation(engine::Ref<engine::GameObject> piece) {
  if (!piece) co_return;
  if (piece->GetComponent<engine::Animator>()) {
    // Shown before its time is asked for, since the speed comes from the animator's current state.
    piece->SetActive(true);
    const float seconds = PieceSeconds(*piece);
    // A piece that cannot say how long it plays must not hold the story up.
    if (seconds > 0)
      co_await engine::WaitForSeconds(seconds);
    else
      engine::Log::Warning("Story piece " + piece->name() +
                           " has no clip length or speed; skipped");
    // Tested again because the piece may have been destroyed during the wait.
    if (piece) piece->SetActive(false);
    co_return;
  }
  if (auto* dialog = piece->GetComponent<StoryDialog>()) {
    const std::string songID = controller ? controller->songID : std::string();
    // No closing callback is passed; the wait below ends when the dialogue's object goes inactive
    // or is destroyed. Song id "abc" loads "maps/abcDialogue".
    dialog->Load("maps/" + songID + "Dialogue", nullptr);
    auto closed = engine::WaitUntil([piece] { return !piece || !piece->activeSelf(); });
    co_await closed;
    co_return;
  }
  engine::Log::Error("Thieu component Dialog");
}

void StorySequences::SkipAnimation() {
  // Taken out and cleared first, so a second skip from inside the action finds nothing to run.
  std::function<void()> action = std::move(skipAction);
  skipAction = nullptr;
  StopRoutine(animationRoutine_);
  StopRoutine(piece_);
  if (action) action();
  if (controller && controller->mapData) {
    MapData* map = controller->mapData.get();
    // A stopped routine never reaches its own SetActive(false), so pieces still showing are hidden
    // here.
    for (auto* list : {&map->listStartAnimation, &map->listEndAnimation, &map->listLoseAnimation})
      for (auto& o : *list)
        if (o && o->activeSelf()) o->SetActive(false);
  }
  if (controller) {
    if (SessionHud* hud = controller->hud()) hud->StoryAnimationEnded();
  }
}
