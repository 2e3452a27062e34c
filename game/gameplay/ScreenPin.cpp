/*
 * Records the world position at Start and restores it in every LateUpdate.
 */
#include "game/gameplay/ScreenPin.h"

#include "engine/core/Transform.h"

void ScreenPin::Start() {
  pinned_ = transform()->position();
  hasPin_ = true;
}

void ScreenPin::LateUpdate() {
  if (hasPin_) transform()->SetPosition(pinned_);
}
