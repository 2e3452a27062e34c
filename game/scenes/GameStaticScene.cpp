/*
 * Builds the GameStatic object while it is inactive, fills in its song data, catalogue, session
 * and toast hook, then switches it on so that it wakes with every reference set.
 */
#include "game/scenes/GameStaticScene.h"

#include "engine/core/GameObject.h"
#include "game/catalogue/ListSongController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"
#include "game/ui/Toast.h"

GameStatic* AddGameStatic(engine::Transform* parent, engine::Ref<GameController> session) {
  engine::GameObject* go = engine::GameObject::Create("GameStatic", parent);
  // References first: the unlock set-up runs as soon as the component wakes.
  go->SetActive(false);
  auto* gs = go->AddComponent<GameStatic>();
  // Without a level controller, or when it has no song data, a separate record is loaded from
  // content.
  if (LevelController::ins && LevelController::ins->songData)
    gs->songData = LevelController::ins->songData;
  else
    gs->songData = std::make_shared<SongData>(SongData::LoadFromContent());
  gs->catalogue = ListSongController::Catalogue();
  gs->gameController = session;
  gs->toast = [](const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
  };
  go->SetActive(true);
  return gs;
}
