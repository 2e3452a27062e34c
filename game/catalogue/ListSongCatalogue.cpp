// The catalogue as the global state asks for it: the playable list, the
// built-in ids and the song files under the names the loaders use.
#include <algorithm>

#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/ListSongController.h"
#include "game/gameplay/ChartData.h"
#include "game/gameplay/ChartSource.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/SongData.h"

namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<std::string> MusicNames(const Song& song) {
  std::vector<std::string> names{song.GetInstFileName()};
  if (song.hasVocal) names.push_back(song.GetVoicesFileName());
  return names;
}

bool AllMusicIn(const std::string& folder, const Song& song) {
  for (const auto& name : MusicNames(song)) {
    if (!engine::IsSafeName(name)) return false;
    if (!engine::Paths::FileExists(folder + "/MusicData/" + name + ".mp3")) return false;
  }
  return true;
}

class ListSongCatalogue : public ISongCatalogue {
 public:
  const std::vector<Song>& PlayableSongs() override {
    return ListSongController::listSongsFromData();
  }
  bool IsBuiltInSong(std::string_view id) override {
    return Contains(ListSongController::listSongIds(), id);
  }
  bool IsDefaultUnlocked(std::string_view id) override {
    return Contains(ListSongController::listSongIdsDefaultUnlock(), id);
  }
  bool HasDownloadedChart(std::string_view id) override {
    std::string name(id);
    return ChartSource::HasCachedCopy(name);
  }
  bool HasChart(const Song& song) override {
    DifficultMode difficulty =
        LevelController::ins ? LevelController::ins->gameDifficultMode : DifficultMode::normal;
    std::string name = MusicController::ChartName(song, difficulty);
    if (!engine::IsSafeName(name)) return false;
    if (ChartSource::HasCachedCopy(name)) return true;
    return !engine::Resources::ResolvePath("Level/" + name + ".json", {""}).empty();
  }
  bool HasDownloadedMusic(const Song& song) override {
    return AllMusicIn(engine::Paths::PersistentDataPath(), song);
  }
  bool HasPackagedMusic(const Song& song) override {
    return AllMusicIn(engine::Paths::ContentPath(), song);
  }
  bool FetchChart(const Song& song, std::function<void(bool)> done) override {
    GSHelper* helper = GSHelper::Instance();
    if (!helper) return false;
    helper->RQGetSongData(song.GetFileName(), std::move(done));
    return true;
  }
  std::vector<Song> OfferedSongs() override { return ListSongController::playableSongs(); }
  std::optional<Song> FindSong(std::string_view id) override {
    return ListSongController::getSongByID(std::string(id));
  }
  void Reload() override {
    for (auto* list : engine::FindObjectsOfType<ListSongController>()) list->reload();
  }
};

}  // namespace

void ListSongController::UpdateNewSongData(SongData& songData) {
  // Not every chart names its song: the record's earlier name and singer stay then, rather
  // than the rebuilt list losing them.
  const std::vector<Song> before = std::move(songData.listSong);
  songData.listSong.clear();
  for (const std::string& id : listSongIds()) {
    const ChartData chart(id, id);
    const std::string fileId = chart.songId.empty() ? id : chart.songId;
    auto old =
        std::find_if(before.begin(), before.end(), [&](const Song& s) { return s.id == id; });
    const bool known = old != before.end();
    songData.listSong.emplace_back(
        id, fileId, !chart.songName.empty() || !known ? chart.songName : old->songName,
        !chart.singer.empty() || !known ? chart.singer : old->singer, false, false, true, true);
  }
}

std::shared_ptr<ISongCatalogue> ListSongController::Catalogue() {
  static const std::shared_ptr<ISongCatalogue> catalogue = std::make_shared<ListSongCatalogue>();
  return catalogue;
}
