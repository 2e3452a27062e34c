#include "game/scenes/LiveGame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/DebugConsole.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/RewardAds.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StorySequences.h"
#include "game/scenes/DialogueTaps.h"
#include "game/scenes/GameStaticScene.h"
#include "game/scenes/StageDialogues.h"
#include "game/services/AdsManager.h"
#include "game/services/SessionAdsManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/PlayScreens.h"

namespace live_game {

void RegisterStoryStages(engine::World& world, const SongData& data) {
  for (const Song& song : data.listSong) {
    const std::string path = "maps/" + song.id;
    if (world.HasTemplate(path)) continue;
    world.RegisterTemplate(path, [song](engine::Transform* parent) {
      engine::GameObject* stage = play_scene::BuildPlainStage(parent, song);
      // The dialogues sit on the HUD's canvas so they take the taps over the board.
      GameController* session = GameController::THIS.get();
      MapData* map = stage ? stage->GetComponent<MapData>() : nullptr;
      if (!map || !session || !session->gameUI) return stage;
      if (play_screens::AddStoryDialogues(*map, song.id, session->gameUI->transform()) == 0)
        return stage;
      auto* owned = stage->AddComponent<StageDialogues>();
      for (auto* list : {&map->listStartAnimation, &map->listEndAnimation, &map->listLoseAnimation})
        for (auto& piece : *list)
          if (piece && piece->GetComponent<Dialog>()) owned->dialogues.push_back(piece);
      return stage;
    });
  }
}

play_scene::Built Build(play_scene::Options options, std::vector<std::string> consoleLines) {
  options.withHud = false;
  play_scene::Built built = play_scene::Build(options);
  GameController* session = built.controller;
  if (!StorySequences::Of(*session))
    session->gameObject()->AddComponent<StorySequences>()->controller = session;
  play_screens::BuildHud(session, RewardAdsOf<AdsManager>());
  AddGameStatic(nullptr, session);
  session->ads = std::make_shared<SessionAdsManager>();
  engine::GameObject* consoleObject = engine::GameObject::Create("DebugConsole");
  consoleObject->AddComponent<DebugConsole>()->pending = std::move(consoleLines);
  if (built.driver) built.driver->gameObject()->AddComponent<DialogueTaps>();
  return built;
}

}  // namespace live_game
