#include "game/scenes/GameScenes.h"

#include "game/scenes/PlayScene.h"

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options) {
  world.RegisterScene("Main", [] {});
  RegisterGameScene(world, options);
}
