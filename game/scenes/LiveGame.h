#pragma once
// The live "Game" scene: the play session with the real HUD and revival
// offer, the stage's story pieces and dialogues, the global state bound to
// the session, and the console lines given on the command line.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/gameplay/PlayScene.h"

class SongData;

namespace live_game {

// A stage at "maps/" + id for every song that has none yet, with the song's
// story dialogues drawn on the running session's HUD.
void RegisterStoryStages(engine::World& world, const SongData& data);

// Builds the scene's objects in the current world; `consoleLines` run once
// the scene has started.
play_scene::Built Build(play_scene::Options options, std::vector<std::string> consoleLines);

}  // namespace live_game
