#include "game/scenes/LiveGame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandTable.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/DebugConsole.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/RewardAds.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StageBuilder.h"
#include "game/gameplay/StorySequences.h"
#include "game/scenes/BoxColors.h"
#include "game/scenes/ClassicSounds.h"
#include "game/scenes/DialogueTaps.h"
#include "game/scenes/GameStaticScene.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/StageDialogues.h"
#include "game/scenes/StageMotions.h"
#include "game/services/AdsManager.h"
#include "game/services/SessionAdsManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogPanel.h"
#include "game/ui/EffectComponents.h"
#include "game/ui/PlayScreens.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/ui/Toast.h"
#include "game/ui/TouchBurst.h"

namespace live_game {

namespace {

// A song only the server lists brings its stage in its stored description; it stands on
// the pictures that ship with the game.
engine::GameObject* ServedStage(engine::Transform* parent, const std::string& songId,
                                const stage_builder::DialogueMaker& dialogues) {
  auto info = GameStatic::getSongInfo(songId);
  if (!info || !(*info)["stage"].IsObject()) return nullptr;
  std::string why;
  engine::GameObject* stage =
      stage_builder::BuildStage(parent, (*info)["stage"], dialogues, &why, &stage_motions::Apply);
  if (!stage) engine::Log::Warning("Served stage of " + songId + " refused: " + why);
  return stage;
}

// The stage of a song from its description, its dialogues on the HUD's canvas; a song
// without a readable description gets the plain stage and the dialogues found by name.
engine::GameObject* BuildSongStage(engine::Transform* parent, const Song& song, bool served) {
  GameController* session = GameController::THIS.get();
  engine::Transform* canvas = session && session->gameUI ? session->gameUI->transform() : nullptr;
  engine::Ref<GameController> ref(session);
  stage_builder::DialogueMaker dialogues;
  if (canvas) {
    dialogues = [canvas, ref](const stage_builder::DialogueSpec& spec, MapData&) {
      return dialog_panel::Build(spec, canvas, [ref] {
        if (!ref) return;
        if (StorySequences* story = StorySequences::Of(*ref)) story->SkipAnimation();
      });
    };
  }
  engine::GameObject* stage = served ? ServedStage(parent, song.id, dialogues) : nullptr;
  if (!stage) stage = stage_builder::LoadStage(parent, song.id, dialogues, &stage_motions::Apply);
  MapData* map = stage ? stage->GetComponent<MapData>() : nullptr;
  if (!stage) {
    engine::Log::Warning("Stage of " + song.id + ": the plain stage stands in");
    stage = play_scene::BuildPlainStage(parent, song);
    map = stage ? stage->GetComponent<MapData>() : nullptr;
    if (!map || !canvas || play_screens::AddStoryDialogues(*map, song.id, canvas) == 0)
      return stage;
  }
  if (!map) return stage;
  // The dialogues live on the HUD, so they go when the stage goes.
  StageDialogues* owned = nullptr;
  for (auto* list : {&map->listStartAnimation, &map->listEndAnimation, &map->listLoseAnimation})
    for (auto& piece : *list)
      if (piece && piece->GetComponent<Dialog>()) {
        if (!owned) owned = stage->AddComponent<StageDialogues>();
        owned->dialogues.push_back(piece);
      }
  return stage;
}

// Debug console: the test driver plays the rest of the song being played, which then ends as
// a player's round does (back to the song list in free play).
void AutoplayThisSong() {
  GameController* session = GameController::THIS.get();
  if (!session || engine::FindObjectOfType<AutoplayDriver>()) return;
  engine::GameObject* go = engine::GameObject::Create("AutoplayDriver");
  auto* driver = go->AddComponent<AutoplayDriver>();
  driver->controller = session;
  driver->quitWhenDone = false;
  go->AddComponent<DialogueTaps>();
}

}  // namespace

void RegisterStoryStages(engine::World& world, const SongData& data) {
  for (const Song& song : data.listSong) {
    const std::string path = "maps/" + song.id;
    if (world.HasTemplate(path)) continue;
    world.RegisterTemplate(
        path, [song](engine::Transform* parent) { return BuildSongStage(parent, song, false); });
  }
}

void RegisterSongStage(engine::World& world, const Song& song) {
  const std::string path = "maps/" + song.id;
  if (world.HasTemplate(path)) return;
  world.RegisterTemplate(
      path, [song](engine::Transform* parent) { return BuildSongStage(parent, song, true); });
}

play_scene::Built Build(play_scene::Options options, std::vector<std::string> consoleLines) {
  options.withHud = false;
  play_scene::Built built = play_scene::Build(options);
  GameController* session = built.controller;
  touch_burst::Register(*engine::World::Current());
  session->touchEffectTemplate = touch_burst::kTemplate;
  if (!StorySequences::Of(*session))
    session->gameObject()->AddComponent<StorySequences>()->controller = session;
  GameUI* hud = play_screens::BuildHud(session, RewardAdsOf<AdsManager>());
  // Toasts (progress that could not be saved) show over the board.
  if (hud) {
    menu::ToastLayer(hud->transform());
    // Raised to the middle of the board, clear of the story dialogue box at the bottom.
    if (ToastHolder* toasts = ToastHolder::Instance.get())
      if (auto* rect = dynamic_cast<engine::RectTransform*>(toasts->transform()))
        rect->SetAnchoredPosition({0, 440});
  }
  SaveFailureNotice::Instance();
  AddGameStatic(nullptr, session)->countsLaunch = false;
  session->ads = std::make_shared<SessionAdsManager>();
  AddGameSounds();
  AddGameColors();
  engine::CommandTable::Instance().RegisterAction(
      "autoplay", "Autoplay the song", "AutoplayThisSong", "LiveGame", &AutoplayThisSong);
  engine::GameObject* consoleObject = engine::GameObject::Create("DebugConsole");
  consoleObject->AddComponent<DebugConsole>()->pending = std::move(consoleLines);
  consoleObject->AddComponent<InGameDebugAddToScreen>();
  if (built.driver) built.driver->gameObject()->AddComponent<DialogueTaps>();
  return built;
}

}  // namespace live_game
