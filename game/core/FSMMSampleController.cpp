/*
 * Registers its class, adds a state machine to its own object and enters the first state
 * explicitly.
 */
#include "game/core/FSMMSampleController.h"

#include "engine/core/GameObject.h"

void FSMMSampleController::Start() {
  FsmController<FSMMSampleController>::Register("FSMMSampleController");
  fsm = gameObject()->AddComponent<CustomFSMManager>();
  fsm->Initialize<SampleState>("FSMMSampleController", false);
  fsm->StateMachineChange(SampleState::Start);
}
