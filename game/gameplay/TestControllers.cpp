/*
 * Lets a tester drive a character with the arrow keys and pulse an object. Update reads the mode
 * keys first, then turns each arrow press or release into an Action through ActionFor and calls
 * the matching character method, so a mode key already governs the arrows of its own frame.
 */
#include "game/gameplay/TestControllers.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/Character.h"

using engine::Input;
using engine::KeyCode;

void TestCharacterController::Start() {
  if (engine::World* w = engine::World::Current()) character = w->FindObjectOfType<Character>();
}

TestCharacterController::Action TestCharacterController::ActionFor(bool pressed) const {
  // A release matters only in the default mode, where it ends the long note its press began.
  if (!pressed) return singMode || missMode ? Action::None : Action::SingLongEnd;
  if (singMode) return Action::Sing;
  if (missMode) return Action::MissNote;
  return Action::SingLongStart;
}

void TestCharacterController::Update() {
  // The number keys on the main row ('0', '1', '2').
  if (Input::GetKeyDown(static_cast<KeyCode>('0'))) singMode = missMode = false;
  // Each mode key clears the other flag; if 1 and 2 go down in the same frame, the later check
  // leaves miss mode on.
  if (Input::GetKeyDown(static_cast<KeyCode>('1'))) {
    singMode = true;
    missMode = false;
  }
  if (Input::GetKeyDown(static_cast<KeyCode>('2'))) {
    singMode = false;
    missMode = true;
  }
  if (!character) return;
  // The array index is the lane number: left 0, down 1, up 2, right 3.
  const KeyCode lanes[] = {KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::UpArrow,
                           KeyCode::RightArrow};
  for (int lane = 0; lane < 4; ++lane) {
    for (bool pressed : {true, false}) {
      if (!(pressed ? Input::GetKeyDown(lanes[lane]) : Input::GetKeyUp(lanes[lane]))) continue;
      switch (ActionFor(pressed)) {
        case Action::Sing:
          character->Sing(lane);
          break;
        case Action::MissNote:
          character->MissNote(lane);
          break;
        case Action::SingLongStart:
          character->SingLongStart(lane);
          break;
        case Action::SingLongEnd:
          character->SingLongEnd(lane);
          break;
        case Action::None:
          break;
      }
    }
  }
}

void TestGameController::ShowObj() {
  if (!testObj) return;
  engine::Transform* t = testObj->transform();
  // Starts each pulse from normal size: up to 3 in 0.1 s, back to 1 in another 0.1 s.
  t->SetLocalScale({1, 1, 1});
  auto pulse = engine::Tweens::NewSequence();
  pulse->Append(engine::Tweens::Scale(t, 3.0f, 0.1f));
  pulse->Append(engine::Tweens::Scale(t, 1.0f, 0.1f));
}
