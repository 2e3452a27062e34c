#pragma once
// The live "Game" scene: the play session with the real HUD and revival
// offer, the stage's story pieces and dialogues, the global state bound to
// the session, and the console lines given on the command line.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/Song.h"

class SongData;

namespace live_game {

// A stage at "maps/" + id for every song that has none yet, with the song's
// story dialogues drawn on the running session's HUD.
void RegisterStoryStages(engine::World& world, const SongData& data);

// A stage at "maps/" + id for a song only the server lists, unless one exists: the stage
// its stored description carries, else the shipped description of that id, else the plain one.
void RegisterSongStage(engine::World& world, const Song& song);

// Builds the scene's objects in the current world; `consoleLines` run once
// the scene has started.
play_scene::Built Build(play_scene::Options options, std::vector<std::string> consoleLines);

}  // namespace live_game
