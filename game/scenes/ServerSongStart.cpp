/*
 * Finds a song by id in the merged catalogue and makes it ready to play. Prepare waits for the
 * catalogue, fetches the song's data if something is lacking and reports through `ready`; LevelFor
 * looks the song up again, registers its stage and returns the level. LevelFor does not check for
 * chart or music itself, so it belongs after a successful Prepare.
 */
#include "game/scenes/ServerSongStart.h"

#include "engine/core/Log.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/OnlineServices.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MusicController.h"
#include "game/scenes/LiveGame.h"

namespace server_song {
namespace {

// Returns a copy of the whole list with the song's index, so the caller may edit the entry and the
// index stays right even if the catalogue changes later. With duplicate ids the first one wins.
std::optional<std::pair<std::vector<Song>, int>> Find(const std::string& songId) {
  // Outside the song list screen the catalogue starts from the run's song list.
  if (LevelController::ins && LevelController::ins->songData)
    ListSongController::StartCatalogue(LevelController::ins->songData);
  const std::vector<Song>& merged = ListSongController::listSongsFromData2();
  for (std::size_t i = 0; i < merged.size(); ++i)
    if (merged[i].id == songId) return std::make_pair(merged, static_cast<int>(i));
  return std::nullopt;
}

}  // namespace

std::shared_ptr<SongListLevel> LevelFor(engine::World& world, const std::string& songId,
                                        DifficultMode difficulty) {
  auto found = Find(songId);
  if (!found) {
    engine::Log::Error("No song with the id '" + songId + "' in the catalogue");
    return nullptr;
  }
  // The server names the characters whose art ships with the game.
  Song& song = found->first[found->second];
  if (auto info = GameStatic::getSongInfo(songId)) {
    for (auto [member, icon] : {std::pair{"my_character_icon", &song.myCharacterIcon},
                                std::pair{"op_character_icon", &song.opCharacterIcon}}) {
      // Only a path under the characters folder without ".." replaces an icon; otherwise, as with
      // an empty string, the song keeps the icon it had.
      std::string path = (*info)[member].String();
      if (path.rfind("Sprites/Characters/", 0) == 0 && path.find("..") == std::string::npos)
        *icon = path;
    }
  }
  // Comes after the icons are set, so that the stage is registered with the same song data that
  // goes into the level.
  live_game::RegisterSongStage(world, song);
  // The backend serves one chart per song: the normal one.
  (void)difficulty;
  return std::make_shared<SongListLevel>(found->first, found->second, DifficultMode::normal, false);
}

void Prepare(const std::string& songId, DifficultMode difficulty, std::function<void(bool)> ready) {
  // Everything is captured by value because the callback may run after Prepare has returned.
  OnlineServices::WhenCatalogueSettled([songId, difficulty, ready] {
    auto found = Find(songId);
    if (!found) {
      engine::Log::Error("The song '" + songId +
                         "' is neither built in nor in the fetched catalogue");
      return ready(false);
    }
    const Song& song = found->first[found->second];
    auto catalogue = ListSongController::Catalogue();
    // Music may come with the package or from an earlier download, but the chart must be there
    // too; if either is lacking, the fetch runs.
    const bool music = catalogue->HasPackagedMusic(song) || catalogue->HasDownloadedMusic(song);
    if (catalogue->HasChart(song) && music) return ready(true);
    if (difficulty != DifficultMode::normal)
      engine::Log::Warning("The backend serves the normal chart of " + songId + " only");
    const bool started = catalogue->FetchSongData(song, [songId, ready](bool ok) {
      if (!ok) engine::Log::Error("The data of '" + songId + "' could not be fetched");
      ready(ok);
    });
    // A fetch that did not start is reported from here, one that did from its callback. This
    // counts on a false return meaning that the callback will not run, or `ready` would be called
    // twice.
    if (!started) {
      engine::Log::Error("The data of '" + songId + "' has nowhere to come from");
      ready(false);
    }
  });
}

}  // namespace server_song
