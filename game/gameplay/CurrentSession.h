#pragma once
// The play session the global state holds, else the running one (tools and
// tests that build a session without the global state).
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"

inline GameController* CurrentSession() {
  if (GameStatic::ins && GameStatic::ins->gameController)
    return GameStatic::ins->gameController.get();
  return GameController::THIS.get();
}
