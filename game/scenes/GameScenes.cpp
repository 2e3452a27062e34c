#include "game/scenes/GameScenes.h"

#include "game/core/LoadingTemplates.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/PlayScene.h"
#include "game/ui/UiTemplates.h"

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options) {
  RegisterLoadingTemplates(world);
  RegisterUiTemplates(world);
  RegisterMenuScenes(world);
  RegisterGameScene(world, options);
}
