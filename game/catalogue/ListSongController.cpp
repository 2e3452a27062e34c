/*
 * Keeps the song catalogue in one class-level state and answers the lookups from it.
 * StartCatalogue takes the shipped record, offers its songs up to the week limit and loads the
 * built-in ids; listSongsFromData2 then merges in the stored server list and hands the result to
 * OfferMergedList. Getters that need the shipped record start the catalogue themselves, while
 * onlineSongs and newSongIds return whatever the last merge left. The free-play round, the running
 * fetches and the scroll position sit in the same state, so they outlive the screen until
 * ResetCatalogue.
 */
#include "game/catalogue/ListSongController.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SafeName.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/SongData.h"

namespace {

// `shipped` is shared with whoever handed it over, so changes to that record show here at once.
// `playable`, `online` and `merged` hold copies and change only when they are rebuilt.
struct CatalogueState {
  bool idsLoaded = false;
  std::vector<std::string> builtIn, defaultUnlock, news, newSongIds;
  std::shared_ptr<SongData> shipped;
  std::vector<Song> playable, online, merged;
  // The merged list follows a stored server list (not only the built-in ids).
  bool mergedFromServer = false;
  // The list screen's place, kept while it is away for a song.
  int savedFirstRow = 0;
  int lastShownTab = 0;
  std::optional<FreePlayRound> round;
  // Songs whose data is being fetched for a tap on their cell, and how far each came.
  std::map<std::string, std::shared_ptr<SongFetchProgress>> fetching;
  // The server songs' cover pictures, by song id, and those asked for in this run.
  std::map<std::string, std::string> covers;
  std::set<std::string> coversAsked;
};

// Built on the first call. The getters hand out references into it, so the contents a caller holds
// change when a list is rebuilt or the catalogue is reset.
CatalogueState& S() {
  static CatalogueState state;
  return state;
}

// Positions (1-based) of the built-in songs shown as new when the backend names none.
constexpr int kNewsPositions[] = {2, 1, 3, 21, 22, 4};

// Runs once until ResetCatalogue, even when the resource is missing. The fallback reads `shipped`,
// so StartCatalogue has to set that first.
void LoadIds() {
  CatalogueState& s = S();
  if (s.idsLoaded) return;
  s.idsLoaded = true;
  s.defaultUnlock = {"tutorial"};
  auto text = engine::Resources::LoadText(ListSongController::kCatalogueResource);
  engine::Json doc = text ? engine::Json::Parse(*text) : engine::Json();
  for (auto id : doc["listSongIds"].Items()) {
    std::string v = id.String();
    if (engine::IsSafeName(v)) s.builtIn.push_back(v);
  }
  if (s.builtIn.empty()) {
    engine::Log::Error(std::string("Song catalogue: no built-in ids in ") +
                       ListSongController::kCatalogueResource + "; using the shipped song list");
    if (s.shipped)
      for (const auto& song : s.shipped->listSong) s.builtIn.push_back(song.id);
  }
  // Positions past the end are skipped: with four ids a, b, c, d the news are b, a, c, d, as 21
  // and 22 fall away. Ids refused above do not count as positions.
  for (int p : kNewsPositions)
    if (p <= static_cast<int>(s.builtIn.size())) s.news.push_back(s.builtIn[p - 1]);
}

// Ids from a stored server list that are safe to use as names.
std::vector<std::string> CheckedIds(const std::optional<std::vector<std::string>>& stored,
                                    const char* what) {
  std::vector<std::string> out;
  // A list that was never stored and one whose ids were all refused both come out empty, and the
  // merge then falls back to the built-in ids or news.
  if (!stored) return out;
  for (const auto& id : *stored) {
    if (engine::IsSafeName(id) && id.find(',') == std::string::npos) {
      out.push_back(id);
    } else {
      engine::Log::Warning(std::string("Song catalogue: refused id \"") + id + "\" in " + what);
    }
  }
  return out;
}

// Tests the record rather than a flag, so the first getter after ResetCatalogue starts the
// catalogue again.
void EnsureStarted() {
  if (!S().shipped) ListSongController::StartCatalogue(nullptr);
}

// The first match wins when an id is repeated. The pointer goes into `songs` and holds only while
// that vector is unchanged.
const Song* FindIn(const std::vector<Song>& songs, const std::string& id) {
  for (const auto& s : songs)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

// May be called again, as each start of the list screen does: the playable list is rebuilt from
// the shipped order, while the ids and the online songs already known are kept.
void ListSongController::StartCatalogue(std::shared_ptr<SongData> data) {
  CatalogueState& s = S();
  if (!data && GameStatic::ins) data = GameStatic::ins->songData;
  if (!data) {
    engine::Log::Error("Song catalogue: no song data; loading the shipped list");
    data = std::make_shared<SongData>(SongData::LoadFromContent());
  }
  s.shipped = data;
  s.playable.clear();
  for (auto& song : s.shipped->listSong) {
    song.UpdateSearchNames();
    // The limit itself is still in. The copy is made after the search names are refreshed, so it
    // carries them too.
    if (song.week <= GameConstants::maxWeek) s.playable.push_back(song);
  }
  // Songs known only online come after the shipped ones, as in the merged list.
  s.playable.insert(s.playable.end(), s.online.begin(), s.online.end());
  LoadIds();
}

int ListSongController::savedFirstRow() {
  return S().savedFirstRow;
}

void ListSongController::setSavedFirstRow(int row) {
  S().savedFirstRow = std::max(0, row);
}

int ListSongController::lastShownTab() {
  return S().lastShownTab;
}

void ListSongController::setLastShownTab(int tab) {
  S().lastShownTab = tab;
}

// Replaces an earlier round together with an outcome nobody took.
void ListSongController::BeginFreePlayRound(const std::string& songId) {
  S().round = FreePlayRound{songId, std::nullopt};
}

// Points into the state: it must not be kept past TakeFreePlayOutcome, which destroys the round.
FreePlayRound* ListSongController::CurrentFreePlayRound() {
  return S().round ? &*S().round : nullptr;
}

// Without a round begun from the list the outcome is dropped.
void ListSongController::EndFreePlayRound(FreePlayOutcome outcome) {
  if (!S().round) return;
  S().round->outcome = std::move(outcome);
}

// Ends the round whether or not it has an outcome, so a second call returns nothing.
std::optional<FreePlayOutcome> ListSongController::TakeFreePlayOutcome() {
  std::optional<FreePlayOutcome> out;
  if (S().round) out = std::move(S().round->outcome);
  S().round.reset();
  return out;
}

void ListSongController::ResetCatalogue() {
  S() = CatalogueState{};
}

const std::vector<std::string>& ListSongController::listSongIds() {
  EnsureStarted();
  return S().builtIn;
}
const std::vector<std::string>& ListSongController::listSongIdsDefaultUnlock() {
  EnsureStarted();
  return S().defaultUnlock;
}
const std::vector<std::string>& ListSongController::listNewsSongIds() {
  EnsureStarted();
  return S().news;
}
const std::vector<std::string>& ListSongController::newSongIds() {
  return S().newSongIds;
}

const std::vector<Song>& ListSongController::listSongsFromData() {
  EnsureStarted();
  return S().shipped->listSong;
}

const std::vector<Song>& ListSongController::playableSongs() {
  EnsureStarted();
  return S().playable;
}

const std::vector<Song>& ListSongController::onlineSongs() {
  return S().online;
}

// Hands back the cached merge unless it is empty or the flag is 1. A rebuild also replaces the
// covers, the online songs, the new ids and the offered list, so the order below matters.
const std::vector<Song>& ListSongController::listSongsFromData2() {
  EnsureStarted();
  CatalogueState& s = S();
  const bool recent = engine::PlayerPrefs::GetInt("recent_add_new_songs", 0) == 1;
  if (!recent && !s.merged.empty()) return s.merged;

  std::vector<std::string> ids =
      CheckedIds(GameStatic::GetListAllSongsFromServer(), GameStatic::kListAllSongsFromServer);
  s.mergedFromServer = !ids.empty();
  if (ids.empty()) ids = s.builtIn;
  std::vector<Song> merged;
  s.covers.clear();
  for (const auto& id : ids) {
    // A shipped song keeps its own record and takes only its place from the server list; its
    // server info is not read, so it gets no cover here.
    if (const Song* shipped = FindIn(s.shipped->listSong, id)) {
      Song song = *shipped;
      song.UpdateSearchNames();
      merged.push_back(std::move(song));
      continue;
    }
    auto info = GameStatic::getSongInfo(id);
    // A server id with no stored info cannot make a row and is left out.
    if (!info) continue;
    if (std::string cover = (*info)["image"].String(); !cover.empty()) s.covers[id] = cover;
    merged.emplace_back(id, id, (*info)["song_name"].String(), (*info)["singer_name"].String(),
                        GameStatic::isSongUnlock(id), (*info)["is_online_song"].Bool(),
                        (*info)["has_song_data"].Bool(), true);
  }
  s.merged = std::move(merged);
  // The songs known only from the server: the online tab's rows and the second place
  // where lookups by id search.
  s.online.clear();
  // Needs the finished merge: a server list a, x, b with a and b shipped gives a, x, b as merged
  // and x alone as online.
  for (const Song& song : s.merged)
    if (!FindIn(s.shipped->listSong, song.id)) s.online.push_back(song);

  s.newSongIds =
      CheckedIds(GameStatic::GetListNewSongsFromServer(), GameStatic::kListNewSongsFromServer);
  if (s.newSongIds.empty()) s.newSongIds = s.news;

  OfferMergedList();
  // Cleared last and saved, so the next call returns the cached merge instead of building it
  // again.
  engine::PlayerPrefs::DeleteKey("recent_add_new_songs");
  engine::PlayerPrefs::Save();
  return s.merged;
}

// With a server list, shipped songs it leaves out are not offered. Duplicates are looked for in
// `base`, not in the list being filled, so a song dropped for its week does not come back through
// the online songs. After ForgetMergedList, listSongsFromData2 has to run before this, since
// `merged` is empty until then.
void ListSongController::OfferMergedList() {
  CatalogueState& s = S();
  // Without a server list the shipped songs stand in their own order, all of them.
  const std::vector<Song>& base = s.mergedFromServer ? s.merged : s.shipped->listSong;
  s.playable.clear();
  // Shipped songs past the week limit stay out of the list, as when the catalogue starts.
  for (const Song& song : base)
    if (song.week <= GameConstants::maxWeek) s.playable.push_back(song);
  // The online songs follow; those already listed are not listed twice.
  for (const Song& song : s.online)
    if (!FindIn(base, song.id)) s.playable.push_back(song);
}

// Empties only the merge; the offered and online lists stay filled until it is built again.
void ListSongController::ForgetMergedList() {
  S().merged.clear();
}

// An entry already there is left alone, so a refused second call does not reset the running
// fetch's progress.
bool ListSongController::BeginSongFetch(const std::string& id) {
  return S().fetching.emplace(id, std::make_shared<SongFetchProgress>()).second;
}

std::string ListSongController::CoverOf(const std::string& id) {
  auto it = S().covers.find(id);
  return it == S().covers.end() ? "" : it->second;
}

// A rebuilt merge clears the covers but not this set, so a cover is not asked for again before
// ResetCatalogue.
bool ListSongController::FirstCoverAsk(const std::string& id) {
  return S().coversAsked.insert(id).second;
}

std::shared_ptr<SongFetchProgress> ListSongController::SongFetchProgressOf(const std::string& id) {
  auto it = S().fetching.find(id);
  return it == S().fetching.end() ? nullptr : it->second;
}

// Drops only the catalogue's hold on the progress; a fetch that still shares it can go on writing
// to it.
void ListSongController::EndSongFetch(const std::string& id) {
  S().fetching.erase(id);
}

bool ListSongController::IsFetchingSong(const std::string& id) {
  return S().fetching.count(id) > 0;
}

// The shipped song wins over an online one with the same id. The first lookup also starts the
// catalogue, so it has to come before the online list is read.
std::optional<Song> ListSongController::getSongByID(const std::string& id) {
  if (const Song* s = FindIn(listSongsFromData(), id)) return *s;
  if (const Song* s = FindIn(S().online, id)) return *s;
  return std::nullopt;
}

int ListSongController::GetSongIndex(const std::string& id) {
  const auto& songs = listSongsFromData();
  for (std::size_t i = 0; i < songs.size(); ++i)
    if (songs[i].id == id) return static_cast<int>(i);
  return -1;
}

// Neighbours follow the shipped order, not the offered one. An unknown id gives -1 and so nothing,
// and so does the last song: with three songs, index 2 has no next.
std::optional<Song> ListSongController::getNextSong(const std::string& id) {
  const auto& songs = listSongsFromData();
  int i = GetSongIndex(id);
  if (i < 0 || i + 1 >= static_cast<int>(songs.size())) return std::nullopt;
  return songs[static_cast<std::size_t>(i) + 1];
}

// Starting at 1 leaves the first song without a previous one and keeps i - 1 in range.
std::optional<Song> ListSongController::getPreviousSong(const std::string& id) {
  const auto& songs = listSongsFromData();
  for (std::size_t i = 1; i < songs.size(); ++i)
    if (songs[i].id == id) return songs[i - 1];
  return std::nullopt;
}

int ListSongController::getStarOfNextSong(const std::string& id) {
  auto s = getNextSong(id);
  return s ? GameStatic::getHighScoreStar(s->id) : 0;
}

int ListSongController::getStarOfLastSong(const std::string& id) {
  auto s = getPreviousSong(id);
  return s ? GameStatic::getHighScoreStar(s->id) : 0;
}

// Gives the position just before the first locked song: with 0 to 4 open and 5 locked it is 4. It
// is 0 when the first song is locked and also when none is.
int ListSongController::getFirstSongLock() {
  const auto& songs = listSongsFromData();
  for (std::size_t k = 0; k < songs.size(); ++k)
    if (!GameStatic::isSongUnlock(songs[k].id)) return k > 0 ? static_cast<int>(k) - 1 : 0;
  return 0;
}

void ListSongController::reload() {
  onReload.Invoke();
}

// Takes the screen's own record, then the catalogue's, then the global one, without starting the
// catalogue. The statuses are stored before the reload, so the redrawn rows already show them.
void ListSongController::unlockAllSong() {
  std::shared_ptr<SongData> data = songData;
  if (!data) data = S().shipped;
  if (!data && GameStatic::ins) data = GameStatic::ins->songData;
  if (!data) {
    engine::Log::Error("Song Data is null");
    return;
  }
  for (const auto& song : data->listSong) GameStatic::setSongStatus(song.id, 1);
  reload();
  // Back on the all-songs tab, at the first song still locked.
  if (scroller) loadListSong(ALL_SONGS, true);
}
