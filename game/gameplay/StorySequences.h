#pragma once
// The story pieces of a song's stage played before the song, after it and
// after a loss: animated objects and dialogues, one after another, with the
// HUD in story mode and a skip that jumps to the end of the sequence.
// Lives beside the play session's controller; the session starts it.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class GameController;

class StorySequences : public engine::Component {
 public:
  static constexpr float kEndSequenceDelay = 1.0f;

  engine::Ref<GameController> controller;
  std::function<void()> skipAction;

  // The sequence beside a session (on its object), if the scene placed one.
  static StorySequences* Of(const GameController& session);

  void Awake() override;
  // A stage with pieces before the song plays them when the session has
  // prepared and not yet started (the music is still loading then).
  void Start() override;

  // Each starts its sequence; false when the stage has no pieces for it (the
  // caller goes on with the done step itself).
  bool PlayStart();
  bool PlayEnd();
  bool PlayLose();
  bool isRunning() const { return !animationRoutine_.IsDone(); }

  engine::Routine StartAnimationRoutine();
  engine::Routine EndAnimationRoutine();
  engine::Routine LoseAnimationRoutine();
  engine::Routine RunAnimation(engine::Ref<engine::GameObject> piece);
  void SkipAnimation();

  // Seconds an animated piece plays: its controller's first clip over the
  // current state's speed; 0 when either gives no sensible time.
  static float PieceSeconds(engine::GameObject& piece);

 private:
  engine::Routine Sequence(std::vector<engine::Ref<engine::GameObject>> pieces,
                           engine::AudioClipPtr music, bool atEnd, std::function<void()> done);
  bool Launch(engine::Routine sequence);

  engine::RoutineHandle animationRoutine_;
  engine::RoutineHandle piece_;
};
