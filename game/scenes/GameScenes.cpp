#include "game/scenes/GameScenes.h"

void RegisterGameScenes(engine::World& world, const engine::AppOptions& /*options*/) {
  world.RegisterScene("Main", [] {});
}
