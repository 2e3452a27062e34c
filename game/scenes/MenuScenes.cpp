/*
 * Ties scene names to their builders; the forwarder in the Main scene relies on the spelling
 * "Home" used here.
 */
#include "game/scenes/MenuScenes.h"

#include "engine/core/World.h"

void RegisterMenuScenes(engine::World& world) {
  world.RegisterScene("Loading", &BuildLoadingScene);
  world.RegisterScene("Main", &BuildMainScene);
  world.RegisterScene("Home", &BuildHomeScene);
  world.RegisterScene("ModeSelect", &BuildModeSelectScene);
  world.RegisterScene("LevelSelect", &BuildLevelSelectScene);
}
