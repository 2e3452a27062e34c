#pragma once
// The end of a free-play round started from the song list: when the song is won or lost
// (after the revival offer of the song's screen), or cannot be played, the round's outcome
// goes back to the list, which shows the result, the unlock screen and the list again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

class GameController;

class FreePlayReturn : public engine::Component {
 public:
  static constexpr const char* kListScene = "LevelSelect";
  static constexpr float kLeaveDelay = 1.0f;

  engine::Ref<GameController> session;

  void Start() override;
  void OnDestroy() override;

  // Puts one on every "Game" scene that plays a round started from the list.
  static void Register(engine::World& world);

 private:
  void OnSessionEnd(bool failed);
  engine::Routine LeaveRoutine();
  int handler_ = 0;
  bool leaving_ = false;
};
