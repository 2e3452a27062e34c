#include "game/scenes/GameScenes.h"

#include "game/core/AlphaLoading.h"
#include "game/core/GrowingKeys.h"
#include "game/core/LoadingTemplates.h"
#include "game/scenes/FreePlayReturn.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScenes.h"
#include "game/ui/UiTemplates.h"

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options) {
  RegisterGrowingKeys();
  RegisterLoadingTemplates(world);
  RegisterUiTemplates(world);
  RegisterMenuScenes(world);
  RegisterGameScene(world, options);
  FreePlayReturn::Register(world);
  // The menus cover the way into a song with the loading overlay; the song's own screen is
  // the next one to start, so it takes the overlay away.
  world.sceneLoaded.Add([](const std::string& name) {
    if (name == "Game" && AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
  });
}
