#include "game/scenes/GameScene.h"
#include "game/gameplay/ArrowTimingLog.h"

#include <memory>
#include <utility>

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/DebugConsole.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SessionLevel.h"
#include "game/gameplay/SongData.h"
#include "game/scenes/LaneKeyFrames.h"
#include "game/scenes/LiveGame.h"
#include "game/scenes/ServerSongStart.h"

void RegisterGameScene(engine::World& world, const engine::AppOptions& options) {
  play_scene::RegisterPlayTemplates(world);
  lane_key_frames::Register(world);
  live_game::RegisterStoryStages(world, SongData::LoadFromContent());
  // A song or the autoplay driver named on the command line is played directly; otherwise the
  // menus choose what is played through the run's level controller.
  // With a menu scene named, the driver plays whatever that menu starts.
  const bool fromMenu = options.song.empty() && !options.scene.empty() && options.scene != "Game";
  const bool direct = !options.song.empty() || (options.autoplay && !fromMenu);
  const DifficultMode difficulty = SongListLevel::ParseDifficulty(options.difficulty);
  const std::string songId = options.song.empty() ? GameConstants::defaultLastSongId : options.song;
  // Lives as long as the registration, so the next song survives the scene reload.
  auto level = std::make_shared<std::shared_ptr<SongListLevel>>();
  bool builtIn = false;
  for (const Song& song : SongData::LoadFromContent().listSong)
    builtIn = builtIn || song.id == songId;
  // The command line's console lines run in the first session only, not on every reload.
  auto consoleLines = std::make_shared<std::vector<std::string>>(options.exec);
  const bool autoplay = options.autoplay;
  const bool miss = options.autoplayMiss;
  engine::World* w = &world;
  world.RegisterScene(
      "Game", [w, direct, builtIn, level, songId, difficulty, autoplay, miss, consoleLines] {
        play_scene::Options o;
        if (direct) {
          if (!*level)
            *level = builtIn ? SongListLevel::ForSong(songId, difficulty)
                             : server_song::LevelFor(*w, songId, difficulty);
          o.level = *level;
        } else {
          o.level = LevelController::Session();
          // A song only the server lists has no stage registered with the shipped ones.
          if (auto song = o.level->currentSong()) live_game::RegisterSongStage(*w, *song);
        }
        o.autoplay = autoplay && !miss;
        o.autoplayMiss = miss;
        // The driver ends the run itself instead of moving on to another screen.
        o.loadScenesOnLeave = !autoplay;
        play_scene::Built built = live_game::Build(o, std::exchange(*consoleLines, {}));
        if (built.controller) ArrowTimingLog::AttachIfAsked(*built.controller);
      });
  // The console lines of a run that starts in a menu run there, once it has started.
  if (fromMenu && !options.exec.empty()) {
    auto once = std::make_shared<int>(0);
    *once = world.sceneLoaded.Add(
        [w, once, consoleLines, scene = options.scene](const std::string& name) {
          if (name != scene) return;
          w->sceneLoaded.Remove(*once);
          engine::GameObject* console = engine::GameObject::Create("DebugConsole");
          console->AddComponent<DebugConsole>()->pending = std::exchange(*consoleLines, {});
        });
  }
  // The test driver and a song given on the command line start straight in the game.
  if (direct && options.scene.empty()) {
    auto once = std::make_shared<int>(0);
    // The start-up scenes forward to the first menu by themselves; that menu is replaced at once
    // (for a song only the backend lists, once its chart is in the cache).
    *once = world.sceneLoaded.Add([w, once, builtIn, songId, difficulty](const std::string& name) {
      if (name == "Game" || name == "Main" || name == "Loading") return;
      w->sceneLoaded.Remove(*once);
      if (builtIn) {
        w->LoadScene("Game");
        return;
      }
      server_song::Prepare(songId, difficulty, [w](bool ready) {
        if (ready) {
          w->LoadScene("Game");
          return;
        }
        engine::App::SetExitCode(1);
        w->RequestQuit();
      });
    });
  }
}
