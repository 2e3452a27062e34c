#pragma once
// Starting a song named on the command line that only the backend lists: once
// the start-up catalogue fetch has settled, the song must be in the merged
// catalogue; its chart is fetched into the cache unless it is there already.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/gameplay/DifficultMode.h"
#include "game/gameplay/SessionLevel.h"

namespace server_song {

// The merged catalogue with the song current, and a plain stage for it; none
// (logged) when the catalogue does not have it.
std::shared_ptr<SongListLevel> LevelFor(engine::World& world, const std::string& songId,
                                        DifficultMode difficulty);
// `ready(true)` once the song can be played, `ready(false)` (logged) when not.
void Prepare(const std::string& songId, DifficultMode difficulty, std::function<void(bool)> ready);

}  // namespace server_song
