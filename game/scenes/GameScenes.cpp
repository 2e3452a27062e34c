#include "game/scenes/GameScenes.h"

#include "game/core/AlphaLoading.h"
#include "game/core/LoadingTemplates.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayScene.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/PlayScene.h"
#include "game/ui/UiTemplates.h"

namespace {

// The menus choose what is played through the run's level controller. A song or the autoplay
// driver named on the command line keeps the play scene's own choice.
void PlayWhatTheMenusChose(engine::World& world, const engine::AppOptions& options) {
  if (!options.song.empty() || options.autoplay) return;
  world.RegisterScene("Game", [] {
    play_scene::Options o;
    o.level = LevelController::Session();
    play_scene::Build(o);
  });
}

}  // namespace

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options) {
  RegisterLoadingTemplates(world);
  RegisterUiTemplates(world);
  RegisterMenuScenes(world);
  RegisterGameScene(world, options);
  PlayWhatTheMenusChose(world, options);
  // The menus cover the way into a song with the loading overlay; the song's own screen is
  // the next one to start, so it takes the overlay away.
  world.sceneLoaded.Add([](const std::string& name) {
    if (name == "Game" && AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
  });
}
