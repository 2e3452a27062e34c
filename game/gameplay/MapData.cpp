/*
 * Trades the places, draw order, facing and lane maps of the stage's two singers, then their
 * roles, so a second swap turns the facing and lane flags back.
 */
#include "game/gameplay/MapData.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/gameplay/Character.h"

namespace {
void Mirror(Character& c) {
  engine::Vec3 s = c.transform()->localScale();
  c.transform()->SetLocalScale({-s.x, s.y, 0});
}
}  // namespace

void MapData::SwapCharacter() {
  if (!myPlayer || !opPlayer) return;
  // Saved before the first move, because myPlayer's own place and order are overwritten before
  // opPlayer needs them.
  const engine::Vec3 foot = myPlayer->GetFootPosition();
  const int order = myPlayer->GetSortingOrder();
  myPlayer->SetPosition(opPlayer->GetFootPosition());
  Mirror(*myPlayer);
  myPlayer->SetSortingOrder(opPlayer->GetSortingOrder());
  opPlayer->SetPosition(foot);
  Mirror(*opPlayer);
  opPlayer->SetSortingOrder(order);
  std::swap(myPlayer, opPlayer);
  // Every swap flips the level's swap flag, and the lane map follows it.
  myPlayer->swapLanes = !myPlayer->swapLanes;
  opPlayer->swapLanes = !opPlayer->swapLanes;
}
