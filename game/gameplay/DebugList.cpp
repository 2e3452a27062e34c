/*
 * Two console cheats that flip static or shared state, so they work with no DebugList object in
 * the scene. RegisterCommands binds both names to static functions and is called from here and
 * from the console's Awake.
 */
#include "game/gameplay/DebugList.h"

#include "engine/core/Log.h"
#include "engine/platform/CommandTable.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"

void DebugList::Start() {
  for (auto& o : listTestObject)
    if (o) o->SetActive(false);
  RegisterCommands();
}

void DebugList::RegisterCommands() {
  auto& table = engine::CommandTable::Instance();
  table.RegisterInt("kc", "Khong chet", "NotDie", "DebugList", &NotDie);
  table.RegisterAction("sc", "Swap Character", "SwapCharacter", "DebugList", &SwapCharacter);
}

// Zero counts as on: "kc 0" turns the cheat on and "kc -1" turns it off.
void DebugList::NotDie(int value) {
  GameController::notDie = value >= 0;
  engine::Log::Info(std::string("notDie ") + (GameController::notDie ? "on" : "off"));
}

// The flag has one owner, the level controller when there is one, else the session's level.
void DebugList::SwapCharacter() {
  if (LevelController::ins) {
    LevelController::ins->isSwapCharacter = !LevelController::ins->isSwapCharacter;
  } else if (GameController* gc = GameController::THIS.get(); gc && gc->level) {
    // A session started without the level controller (a single song) keeps the flag itself.
    gc->level->SetSwapCharacter(!gc->level->isSwapCharacter());
  } else {
    engine::Log::Warning("sc: no level to swap the characters of");
  }
  // The flag alone does not change a stage already built, so its figures are swapped here too.
  if (GameStatic::ins && GameStatic::ins->gameController &&
      GameStatic::ins->gameController->mapData)
    GameStatic::ins->gameController->mapData->SwapCharacter();
}
