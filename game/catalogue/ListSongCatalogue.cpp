// The catalogue as the global state asks for it: the playable list, the
// built-in ids and the song files under the names the loaders use.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SafeName.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/SongMusicDownload.h"
#include "game/gameplay/ChartData.h"
#include "game/gameplay/ChartSource.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/SongData.h"

namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The instrumental name is always in the list and the voices name only when hasVocal is set, so a
// song without vocals is complete with one file.
std::vector<std::string> MusicNames(const Song& song) {
  std::vector<std::string> names{song.GetInstFileName()};
  if (song.hasVocal) names.push_back(song.GetVoicesFileName());
  return names;
}

// One missing track makes the whole answer false. Each name is checked before it is joined into
// the path, so a name that fails the check never reaches the file system.
bool AllMusicIn(const std::string& folder, const Song& song) {
  for (const auto& name : MusicNames(song)) {
    if (!engine::IsSafeName(name)) return false;
    if (!engine::Paths::FileExists(folder + "/MusicData/" + name + ".mp3")) return false;
  }
  return true;
}

// Keeps no state of its own: the lists and lookups come from ListSongController's class-level
// catalogue and the files are checked on each call, so one shared instance can serve every caller.
class ListSongCatalogue : public ISongCatalogue {
 public:
  // The whole shipped record without the week limit; OfferedSongs is the one that returns the
  // limited list with the online songs.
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
  // The chart name depends on the difficulty, taken as normal while no LevelController exists. A
  // cached copy answers first; the packaged level is looked up only after that, and an empty
  // resolved path counts as no chart.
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
  // Returning false means that `done` will not be called for lack of a helper or of a place to
  // fetch from. When nothing is missing, `done(true)` runs before this returns, so the caller must
  // be ready for it by then.
  bool FetchSongData(const Song& song, std::function<void(bool)> done,
                     std::shared_ptr<SongFetchProgress> progress) override {
    GSHelper* helper = GSHelper::Instance();
    if (!helper) return false;
    if (!progress) progress = std::make_shared<SongFetchProgress>();
    // The backend serves a song's data under its file id: the normal chart.
    const bool chart = !IsBuiltInSong(song.id) && !HasDownloadedChart(song.GetFileName());
    const std::vector<std::string> tracks = SongMusicDownload::MissingTracks(song);
    if (!chart && tracks.empty()) {
      if (done) done(true);
      return true;
    }
    // The callbacks below rely on this layout: the chart, if fetched, is part 0 and the tracks
    // follow in order. A chart with two tracks gives parts 0, 1 and 2; two tracks alone give parts
    // 0 and 1.
    progress->parts.clear();
    if (chart) progress->parts.push_back({});
    std::vector<std::shared_ptr<engine::HttpProgress>> bytes;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      bytes.push_back(std::make_shared<engine::HttpProgress>());
      progress->parts.push_back({bytes.back(), false});
    }
    // The chart and the music come side by side; `done` hears once, when the last is in.
    struct Pending {
      int left = 0;
      bool ok = true;
      std::function<void(bool)> done;
    };
    auto pending = std::make_shared<Pending>();
    // All tracks share one callback, so a chart with two tracks counts as 2, not 3. The count is
    // set before either request starts, so a callback that runs at once still counts right.
    pending->left = (chart ? 1 : 0) + (tracks.empty() ? 0 : 1);
    pending->done = std::move(done);
    auto finished = [pending](bool ok) {
      // One failure sticks: a later success cannot turn the result back to true.
      pending->ok = pending->ok && ok;
      if (--pending->left == 0 && pending->done) pending->done(pending->ok);
    };
    if (!tracks.empty()) {
      auto musicDone = [progress, chart, finished](bool ok) {
        for (std::size_t i = chart ? 1 : 0; i < progress->parts.size(); ++i)
          progress->parts[i].done = ok;
        finished(ok);
      };
      if (!SongMusicDownload::Fetch(tracks, bytes, musicDone)) {
        engine::Log::Warning("Song music: nowhere to fetch the music of " + song.id + " from");
        if (!chart) return false;
        // The chart is still fetched, but the music's share is taken off here: the count falls
        // from 2 to 1, and `done` hears false once the chart request ends, even if the chart
        // arrived.
        pending->ok = false;
        --pending->left;
      }
    }
    if (chart)
      helper->RQGetSongData(song.GetFileName(), [progress, finished](bool ok) {
        progress->parts.front().done = ok;
        finished(ok);
      });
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

// Rebuilds the list in the order of the built-in ids. A chart without a song id leaves the id
// itself as the file id; an id that was not in the earlier list takes the chart's name and singer
// even when they are empty.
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
