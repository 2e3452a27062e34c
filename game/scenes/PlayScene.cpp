#include "game/scenes/PlayScene.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SessionLevel.h"
#include "game/gameplay/SongData.h"

void RegisterGameScene(engine::World& world, const engine::AppOptions& options) {
  play_scene::RegisterPlayTemplates(world);
  for (const Song& song : SongData::LoadFromContent().listSong)
    play_scene::RegisterStageTemplate(world, song);
  const DifficultMode difficulty = SongListLevel::ParseDifficulty(options.difficulty);
  const std::string songId = options.song.empty() ? GameConstants::defaultLastSongId : options.song;
  // Lives as long as the registration, so the next song survives the scene reload.
  auto level = std::make_shared<std::shared_ptr<SongListLevel>>();
  const bool autoplay = options.autoplay;
  const bool miss = options.autoplayMiss;
  world.RegisterScene("Game", [level, songId, difficulty, autoplay, miss] {
    if (!*level) *level = SongListLevel::ForSong(songId, difficulty);
    play_scene::Options o;
    o.level = *level;
    o.autoplay = autoplay && !miss;
    o.autoplayMiss = miss;
    // The driver ends the run itself instead of moving on to another screen.
    o.loadScenesOnLeave = !autoplay;
    play_scene::Build(o);
  });
  // The test driver and a song given on the command line start straight in the game.
  if ((options.autoplay || !options.song.empty()) && options.scene.empty()) {
    auto once = std::make_shared<int>(0);
    engine::World* w = &world;
    // The start-up scenes forward to the first menu by themselves; that menu is replaced at once.
    *once = world.sceneLoaded.Add([w, once](const std::string& name) {
      if (name == "Game" || name == "Main" || name == "Loading") return;
      w->sceneLoaded.Remove(*once);
      w->LoadScene("Game");
    });
  }
}
