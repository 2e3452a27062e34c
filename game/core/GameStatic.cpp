/*
 * Keeps the player's progress as integers and strings under fixed or id-suffixed PlayerPrefs keys,
 * and builds song unlocking and song starting on top of it. The file-local helpers read and write
 * those keys; StoreInt and StoreString save at once, whereas putSongInfos leaves the save to its
 * caller. Awake publishes the instance and runs the unlock set-up, so songData and catalogue must
 * be assigned before it. Song lookups go through Playable, whose order decides what next and
 * previous mean. PlaySong keeps one waiting routine that checks music and chart, and fetches a
 * missing chart, before calling onReady.
 */
#include "game/core/GameStatic.h"

#include "game/core/GameUtils.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Browser.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "game/core/AlphaLoading.h"
#include "game/core/GameConstants.h"
#include "game/core/SaveDataStore.h"

using engine::PlayerPrefs;

namespace {

// Setting and saving are paired, so writing many keys through here costs one save per key.
// putSongInfos avoids that for a whole catalogue.
void StoreInt(const std::string& key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

void StoreString(const std::string& key, const std::string& value) {
  PlayerPrefs::SetString(key, value);
  PlayerPrefs::Save();
}

int ReadInt(const std::string& key, int def = 0) {
  return PlayerPrefs::GetInt(key, def);
}
std::string ReadString(const std::string& key) {
  return PlayerPrefs::GetString(key, "");
}

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The test is <= because start may equal the size. For "a,b" the second pass starts at 2, finds
  // no comma, takes b and moves start to 4, which ends the loop. For "a," the second pass starts
  // at 2, the size, and comma > start drops the empty tail.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) out.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

// Skipping empty ids leaves no leading, trailing or doubled comma, so SplitIds gives the same
// non-empty ids back as long as no id contains a comma.
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids) {
    if (id.empty()) continue;
    if (!out.empty()) out += ",";
    out += id;
  }
  return out;
}

// Writes only a higher value; says whether it wrote.
bool StoreIfHigher(const std::string& key, int value) {
  // An absent key reads as 0, so a first value of 0 or less is not written and gives false. An
  // equal value does not count as a new best either.
  if (value <= ReadInt(key)) return false;
  StoreInt(key, value);
  return true;
}

// Each row is a limit and a result, and the first limit strictly above value wins, so the limits
// must rise. With example rows {10, 1} and {20, 2}, value 9 gives 1, value 10 gives 2 and value 20
// gives the fallback.
int FirstRowAbove(const int (*rows)[2], std::size_t count, int value, int fallback) {
  for (std::size_t i = 0; i < count; ++i)
    if (rows[i][0] > value) return rows[i][1];
  return fallback;
}

const std::string kHighScore = "high_score_";

}  // namespace

// ---- lifecycle ----

void GameStatic::Awake() {
  ins = this;
  // Without songData or catalogue the set-up only logs an error and stores no version, so a later
  // Awake tries again.
  applySongUnlockRules();
}

void GameStatic::Start() {
  isFirstTime = true;
  if (countsLaunch)
    StoreInt("number_time_play_game", GameUtils::CountOneMore(getNumberTimePlayGame()));
}

void GameStatic::OnDestroy() {
  // Instances can overlap, and the latest Awake owns ins. The check stops an older instance,
  // destroyed later, from clearing the newer one's reference.
  if (ins.get() == this) ins.reset();
}

// ---- settings ----

bool GameStatic::isMusicEnale() {
  // The default of 1 means music is on until a setting is stored. The sound switch below works the
  // same way.
  return ReadInt("music", 1) == 1;
}
void GameStatic::saveMusicSetting(bool on) {
  StoreInt("music", on ? 1 : 0);
}
bool GameStatic::isSoundEnale() {
  return ReadInt("sound", 1) == 1;
}
void GameStatic::saveSoundSetting(bool on) {
  StoreInt("sound", on ? 1 : 0);
}
bool GameStatic::isTutorial() {
  return ReadInt("tutorial") == 1;
}
void GameStatic::setTutorial(int value) {
  StoreInt("tutorial", value);
}

// ---- coins, diamonds, purchases ----

int GameStatic::getPlayerCoin() {
  return ReadInt("player_coin");
}
void GameStatic::setPlayerCoin(int coins) {
  StoreInt("player_coin", coins);
}
void GameStatic::addPlayerCoin(int delta) {
  setPlayerCoin(getPlayerCoin() + delta);
}
bool GameStatic::isInitPlayerCoin() {
  return ReadInt("init_player_coin_status") > 0;
}
void GameStatic::setInitPlayerCoinStatus(int status) {
  StoreInt("init_player_coin_status", status);
}
int GameStatic::getNumDiamond() {
  return ReadInt("num_diamond");
}

int GameStatic::addDiamond(int delta) {
  int total = getNumDiamond() + delta;
  StoreInt("num_diamond", total);
  return total;
}

engine::Json GameStatic::getLogBuyCoinData() {
  std::string text = ReadString("log_buy_coin_data");
  if (text.empty()) return engine::Json::Array();
  std::string error;
  // The IsArray test below covers both text that does not parse and valid JSON of another kind,
  // such as an object; the log line shows the parser's message when there is one.
  engine::Json log = engine::Json::Parse(text, &error);
  if (!log.IsArray()) {
    // Starting over beats losing every later purchase to one bad entry.
    engine::Log::Error("Stored coin purchase log is not a JSON array (" +
                       (error.empty() ? std::string("other kind") : error) +
                       "); starting a new one");
    return engine::Json::Array();
  }
  return log;
}

void GameStatic::logBuyCoin(const std::string& packId, int coinsAdded, int playerCoins,
                            const std::string& transactionId, bool /*flag*/) {
  // The whole log is read, extended and written back, so the stored text grows with each purchase
  // until clearLogBuyCoinData. If the old text was unreadable, the new log holds just this entry.
  // The balance recorded is the one the caller passes, not one read from the store.
  engine::Json log = getLogBuyCoinData();
  engine::Json entry = engine::Json::Object();
  entry.Set("pack_id", packId);
  entry.Set("coin_add", coinsAdded);
  entry.Set("player_coin", playerCoins);
  entry.Set("transaction_id", transactionId);
  log.Append(std::move(entry));
  StoreString("log_buy_coin_data", log.Dump());
}

void GameStatic::clearLogBuyCoinData() {
  PlayerPrefs::DeleteKey("log_buy_coin_data");
  PlayerPrefs::Save();
}

bool GameStatic::isRemoveAds() {
  return ReadInt("remove_ads") > 0;
}
void GameStatic::setRemoveAdsFlag(int flag) {
  StoreInt("remove_ads", flag);
}
bool GameStatic::isBanned() {
  return ReadInt("is_banned") == 1;
}
void GameStatic::setBannedStatus(int status) {
  StoreInt("is_banned", status);
}
bool GameStatic::isClickAdsID(int n) {
  return ReadInt("click_ads_" + std::to_string(n)) != 0;
}
void GameStatic::setClickAdsID(int n, int value) {
  StoreInt("click_ads_" + std::to_string(n), value);
}

// ---- balls ----

int GameStatic::getBallSelected() {
  return ReadInt("ball_id");
}
void GameStatic::saveBallSelected(int ball) {
  StoreInt("ball_id", ball);
}
// A ball is open only at exactly 1, while isSongUnlock accepts any status above 0.
bool GameStatic::isUnlockBall(int n) {
  return ReadInt("unlock_ball_" + std::to_string(n)) == 1;
}
void GameStatic::unLockBall(int n) {
  StoreInt("unlock_ball_" + std::to_string(n), 1);
}

// ---- per song ----

bool GameStatic::isSongUnlock(const std::string& id) {
  return ReadInt("unlock_song_" + id) > 0;
}
void GameStatic::setSongStatus(const std::string& id, int status) {
  StoreInt("unlock_song_" + id, status);
}
int GameStatic::getNumberAdsOfSong(const std::string& id) {
  return ReadInt("ads_song_" + id);
}
void GameStatic::setNumberAdsOfSong(const std::string& id, int count) {
  StoreInt("ads_song_" + id, count);
}
int GameStatic::getHighScore(const std::string& key) {
  return ReadInt(kHighScore + key);
}
bool GameStatic::saveHighScore(const std::string& key, int score) {
  return StoreIfHigher(kHighScore + key, score);
}
int GameStatic::getHighScoreStar(const std::string& id) {
  return ReadInt("high_score_star_" + id);
}
bool GameStatic::saveHighScoreStar(const std::string& id, int stars) {
  // The cap comes before the comparison: 5 stars against a stored 3 becomes 3, is not higher and
  // gives false.
  return StoreIfHigher("high_score_star_" + id, std::min(stars, 3));
}
bool GameStatic::isFavoriteSong(const std::string& id) {
  return ReadInt("favorite_song_" + id) > 0;
}
void GameStatic::setFavoriteSong(const std::string& id, int value) {
  StoreInt("favorite_song_" + id, value);
}
std::string GameStatic::getSongName(const std::string& id) {
  return ReadString("song_name_" + id);
}
void GameStatic::setSongName(const std::string& id, const std::string& name) {
  StoreString("song_name_" + id, name);
}
std::string GameStatic::getSingerName(const std::string& id) {
  return ReadString("singer_name_" + id);
}
void GameStatic::setSingerName(const std::string& id, const std::string& name) {
  StoreString("singer_name_" + id, name);
}

std::optional<engine::Json> GameStatic::getSongInfo(const std::string& id) {
  std::string text = ReadString("song_info_" + id);
  // No stored text is an ordinary state and returns nothing without a log line; only text that is
  // present but unusable is logged.
  if (text.empty()) return std::nullopt;
  std::string error;
  engine::Json info = engine::Json::Parse(text, &error);
  if (!info.IsObject()) {
    engine::Log::Error("Stored song info for " + id + " is not a JSON object (" +
                       (error.empty() ? std::string("other kind") : error) + "); ignored");
    return std::nullopt;
  }
  return info;
}

void GameStatic::setSongInfo(const std::string& id, const std::string& text) {
  StoreString("song_info_" + id, text);
}

std::string GameStatic::getSongInfoText(const std::string& id) {
  return ReadString("song_info_" + id);
}

bool GameStatic::setSongInfos(const std::vector<std::pair<std::string, std::string>>& songs,
                              std::optional<int> dataVersion, bool newSongs) {
  putSongInfos(songs, dataVersion, newSongs);
  return PlayerPrefs::Save();
}

void GameStatic::putSongInfos(const std::vector<std::pair<std::string, std::string>>& songs,
                              std::optional<int> dataVersion, bool newSongs) {
  for (auto& [key, value] : songInfoBatch(songs, dataVersion, newSongs)) {
    // Values are either int or string. std::get in the other branch would throw for a third kind,
    // so a new value type needs its own branch here.
    if (const int* n = std::get_if<int>(&value)) {
      PlayerPrefs::SetInt(key, *n);
    } else {
      PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
  }
}

PlayerPrefs::Batch GameStatic::songInfoBatch(
    const std::vector<std::pair<std::string, std::string>>& songs, std::optional<int> dataVersion,
    bool newSongs) {
  PlayerPrefs::Batch batch;
  // The two extra places are for the version and the new-songs flag, so filling the batch never
  // reallocates.
  batch.reserve(songs.size() + 2);
  for (const auto& [id, text] : songs) batch.emplace_back("song_info_" + id, text);
  // Without a dataVersion the stored version stays as it is; no default is written in its place.
  if (dataVersion) batch.emplace_back("song_data_version", *dataVersion);
  // The song list tells the player, and builds its merged list again.
  if (newSongs) batch.emplace_back("recent_add_new_songs", 1);
  return batch;
}

std::optional<int> GameStatic::storedSongDataVersion() {
  // GetSongDataVersion falls back to a default when the key is absent, so without this check a
  // store that never held a catalogue would seem to have that version.
  if (!PlayerPrefs::HasKey("song_data_version")) return std::nullopt;
  return GetSongDataVersion();
}

// ---- unlock counters and id lists ----

int GameStatic::getTotalNumberSongUnlock() {
  return ReadInt("total_number_song_unlock");
}
void GameStatic::setTotalNumberSongUnlock(int total) {
  StoreInt("total_number_song_unlock", total);
}
void GameStatic::countTotalNumberSongUnlock() {
  setTotalNumberSongUnlock(getTotalNumberSongUnlock() + 1);
}
std::string GameStatic::getLastSongID() {
  return PlayerPrefs::GetString("last_song_id", GameConstants::defaultLastSongId);
}
void GameStatic::setLastSongID(const std::string& id) {
  StoreString("last_song_id", id);
}

std::vector<std::string> GameStatic::getListLastSongsUnlock() {
  return SplitIds(ReadString("last_songs_unlock"));
}
void GameStatic::setListLastSongsUnlock(const std::string& text) {
  // Splitting and joining again tidies the text before it is stored: "a,,b," becomes "a,b". The
  // other two id lists do the same.
  StoreString("last_songs_unlock", JoinIds(SplitIds(text)));
}

void GameStatic::setLastSongsUnlock(const std::string& id) {
  // An id with a comma would come back as two entries on the next read, and an empty one would
  // vanish, so both are refused before the list changes.
  if (id.empty() || id.find(',') != std::string::npos) {
    engine::Log::Error("Recent unlock refused: bad song id \"" + id + "\"");
    return;
  }
  std::vector<std::string> ids = getListLastSongsUnlock();
  // One place is held back for the new id. With a limit of 3, keep is 2: a stored a,b,c is cut to
  // b,c, and adding d gives b,c,d. The max matters because a limit of 0 minus 1 would wrap to a
  // huge size_t and nothing would be trimmed.
  const std::size_t keep =
      static_cast<std::size_t>(std::max(1, GameConstants::lastUnlockedSongsKept)) - 1;
  if (ids.size() > keep) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(keep));
  // Appending at the end keeps the oldest-first order that the trimming relies on. An id already
  // listed is added a second time.
  ids.push_back(id);
  setListLastSongsUnlock(JoinIds(ids));
}

std::vector<std::string> GameStatic::getListNewSongs() {
  return SplitIds(ReadString("list_new_song_id"));
}
void GameStatic::setListNewSong(const std::string& text) {
  StoreString("list_new_song_id", JoinIds(SplitIds(text)));
}
std::vector<std::string> GameStatic::getListSongsExtra() {
  return SplitIds(ReadString("list_song_extra_id"));
}
void GameStatic::setListSongsExtra(const std::string& text) {
  StoreString("list_song_extra_id", JoinIds(SplitIds(text)));
}

void GameStatic::addSongExtra(const std::string& id) {
  if (id.empty() || id.find(',') != std::string::npos) {
    engine::Log::Error("Extra song refused: bad song id \"" + id + "\"");
    return;
  }
  std::vector<std::string> ids = getListSongsExtra();
  ids.push_back(id);
  setListSongsExtra(JoinIds(ids));
  // Raised after the list is stored, so code that reacts to the flag finds the new id already
  // there.
  SetRecentAddNewSongsFlag(1);
}

void GameStatic::SetRecentAddNewSongsFlag(int flag) {
  StoreInt("recent_add_new_songs", flag);
}
int GameStatic::getHighNumber() {
  return ReadInt("high_number");
}
bool GameStatic::saveHighNumber(int n) {
  return StoreIfHigher("high_number", n);
}

// ---- data versions ----

bool GameStatic::isSetupStatusListSong(int version) {
  // A stored version equal to or above the requested one counts as done, and an absent key reads
  // as 0. Raising songStatusSetupVersion therefore makes the set-up run again.
  return ReadInt("setup_song_data_version") >= version;
}
void GameStatic::setupStatusListSong(int version) {
  StoreInt("setup_song_data_version", version);
}
int GameStatic::GetSongDataVersion() {
  return ReadInt("song_data_version", GameConstants::defaultDataVersion);
}
void GameStatic::SetSongDataVersion(int version) {
  StoreInt("song_data_version", version);
}
int GameStatic::getListSongVersion() {
  return ReadInt("list_song_version", GameConstants::defaultDataVersion);
}
void GameStatic::setListSongVersion(int version) {
  StoreInt("list_song_version", version);
}
int GameStatic::getNumberSongClient() {
  return ReadInt("number_song_client", GameConstants::defaultSongClientCount);
}
void GameStatic::setNumberSongClient(int count) {
  StoreInt("number_song_client", count);
}

// ---- saved texts ----

std::string GameStatic::getGameData() {
  return ReadString("game_data");
}
void GameStatic::saveGameData(const std::string& text) {
  StoreString("game_data", text);
}
bool GameStatic::canContinue() {
  // An empty text counts as no saved game, so saving "" withdraws the offer to continue.
  return !getGameData().empty();
}
std::string GameStatic::getGameConfig() {
  return ReadString("game_config");
}
void GameStatic::SetGameConfig(const std::string& text) {
  StoreString("game_config", text);
}
void GameStatic::setGameConfig(const std::string& text) {
  SetGameConfig(text);
}
std::string GameStatic::getOneSignalPlayerID() {
  return ReadString("one_signal_player_id");
}
void GameStatic::setOneSignalPlayerID(const std::string& id) {
  StoreString("one_signal_player_id", id);
}
int GameStatic::getNumberTimePlayGame() {
  return ReadInt("number_time_play_game");
}

// ---- server song lists ----

std::optional<std::vector<std::string>> GameStatic::GetListAllSongsFromServer() {
  // An empty optional differs from an empty list, so test the result before using it.
  return SaveDataStore::Instance().Load(kListAllSongsFromServer);
}
bool GameStatic::SetListAllSongsFromServer(const std::vector<std::string>& ids) {
  return SaveDataStore::Instance().Save(ids, kListAllSongsFromServer);
}
std::optional<std::vector<std::string>> GameStatic::GetListNewSongsFromServer() {
  return SaveDataStore::Instance().Load(kListNewSongsFromServer);
}
bool GameStatic::SetListNewSongsFromServer(const std::vector<std::string>& ids) {
  return SaveDataStore::Instance().Save(ids, kListNewSongsFromServer);
}

// ---- unlock rules ----

int GameStatic::getNumberAdsNeedToUnLock(int unlocked) {
  // The number of ads depends on how many songs are already open. Once no row's limit lies above
  // that number, the default applies.
  return FirstRowAbove(GameConstants::adsToUnlockTable, std::size(GameConstants::adsToUnlockTable),
                       unlocked, GameConstants::defaultAdsToUnlock);
}

int GameStatic::getNumberStarNeedToUnLock(int unlocked) {
  return FirstRowAbove(GameConstants::starsToUnlockTable,
                       std::size(GameConstants::starsToUnlockTable), unlocked,
                       GameConstants::starsToUnlockNext);
}

// ---- catalogue order ----

const std::vector<Song>& GameStatic::Playable() {
  // The static list gives the reference something lasting to point at when there is no catalogue;
  // callers then simply loop over no songs.
  static const std::vector<Song> none;
  if (!catalogue) {
    engine::Log::Error("GameStatic has no song catalogue");
    return none;
  }
  return catalogue->PlayableSongs();
}

std::optional<Song> GameStatic::getSongByID(const std::string& id) {
  for (const auto& s : Playable())
    if (s.id == id) return s;
  return std::nullopt;
}

std::optional<Song> GameStatic::getNextSong(const std::string& id) {
  const auto& songs = Playable();
  for (std::size_t i = 0; i < songs.size(); ++i) {
    if (songs[i].id != id) continue;
    // There is no wrap to the start: the last song gives nothing, the same answer as an unknown
    // id.
    if (i + 1 < songs.size()) return songs[i + 1];
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Song> GameStatic::getPreviousSong(const std::string& id) {
  const auto& songs = Playable();
  // Starting at 1 keeps i - 1 in range. The first song has no predecessor, so asking for it gives
  // nothing, as an unknown id does.
  for (std::size_t i = 1; i < songs.size(); ++i)
    if (songs[i].id == id) return songs[i - 1];
  return std::nullopt;
}

// Gives the index just before the first locked song: with songs 0 to 4 open and 5 locked, the
// result is 4. It is 0 when the first song is locked, when no song is locked and when the list is
// empty.
int GameStatic::getFirstSongLock() {
  const auto& songs = Playable();
  for (std::size_t k = 0; k < songs.size(); ++k)
    if (!isSongUnlock(songs[k].id)) return k > 0 ? static_cast<int>(k) - 1 : 0;
  return 0;
}

std::vector<Song> GameStatic::getListSongLocked() {
  std::vector<Song> out;
  for (const auto& s : Playable())
    if (!isSongUnlock(s.id)) out.push_back(s);
  return out;
}

std::vector<Song> GameStatic::getListSongUnLocked() {
  std::vector<Song> out;
  for (const auto& s : Playable())
    if (isSongUnlock(s.id)) out.push_back(s);
  return out;
}

std::vector<std::string> GameStatic::getListSongIDToUnlock(const std::string& exceptId, int count) {
  std::vector<std::string> ids;
  // The loop stops only when count is exactly 0, so a negative count would run past that and
  // collect every locked song.
  if (count < 1) return ids;
  for (const auto& s : Playable()) {
    if (s.id == exceptId) continue;
    if (!isSongUnlock(s.id)) {
      ids.push_back(s.id);
      --count;
    }
    if (count == 0) break;
  }
  return ids;
}

void GameStatic::UnlockSong(const std::string& id, bool showUnlockScreen) {
  // mainUI is held as a plain Component, so the cast finds out whether it can show unlocks. If it
  // cannot, or is empty, the song is still unlocked, just without the display.
  auto* screen = dynamic_cast<ISongUnlockScreen*>(mainUI.get());
  if (screen) screen->SetUnlockSongID(id);
  // Status, recent list and counter are stored before the screen is shown and the catalogue
  // reloads, so both work from the new state. A song that is already open would be listed and
  // counted again; unlockRandomSong avoids this by drawing from locked songs.
  setSongStatus(id, 1);
  setLastSongsUnlock(id);
  countTotalNumberSongUnlock();
  if (showUnlockScreen && screen) screen->checkAndShowUnlockSong();
  if (catalogue) catalogue->Reload();
}

void GameStatic::unlockRandomSong(bool showUnlockScreen) {
  std::vector<Song> locked = getListSongLocked();
  if (locked.empty()) return;
  // The last locked song is never drawn while two or more are locked.
  int index =
      locked.size() == 1 ? 0 : engine::Random::Range(0, static_cast<int>(locked.size()) - 1);
  // The id belongs to the local copy in locked, so the catalogue reload inside UnlockSong cannot
  // pull it away.
  UnlockSong(locked[static_cast<std::size_t>(index)].id, showUnlockScreen);
}

// ---- song files and readiness ----

bool GameStatic::hasSongData(const std::string& id) {
  if (!catalogue) return false;
  return catalogue->IsBuiltInSong(id) || catalogue->HasDownloadedChart(id);
}

bool GameStatic::HasSongAudioFile(const Song& song) {
  return catalogue && catalogue->HasDownloadedMusic(song);
}

void GameStatic::PlaySong(const Song& song, std::function<void()> onReady) {
  // A newer request replaces one still waiting: only the last song starts.
  if (playSong_.valid()) StopRoutine(playSong_);
  // The routine takes its own copy of the song, because the caller's object may be gone while the
  // routine still waits.
  playSong_ = StartRoutine(PlaySongRoutine(song, std::move(onReady)));
}

engine::Routine GameStatic::PlaySongRoutine(Song song, std::function<void()> onReady) {
  // The chart must be one the loader finds under the song's chart name, not
  // merely a known id: a missing chart would start an empty song.
  auto dataReady = [this, &song] {
    // A song with hasSongData false needs no chart and is ready at once. The captured song is a
    // coroutine parameter, kept in the routine's frame, so the reference holds across each
    // co_await.
    return !song.hasSongData || (catalogue && catalogue->HasChart(song));
  };
  bool isDataReady = dataReady();
  // An online song passes with no file check. Any other needs a downloaded file or, failing that,
  // the packaged one tried below.
  bool isAudioReady = song.IsOnline || HasSongAudioFile(song);
  engine::Log::Info("isSongDataReady :: " + engine::text::FormatBool(isDataReady) +
                    " -- isSongAudioReady :: " + engine::text::FormatBool(isAudioReady));
  // The flag is a member and outlives a request, so a failure of the previous song must be cleared
  // here.
  isError_ = false;
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading();

  if (!isAudioReady) {
    if (catalogue && catalogue->HasPackagedMusic(song)) {
      isAudioReady = true;
    } else {
      engine::Log::Error("www :: error :: no music file for " + song.id);
      // Nothing in this routine fetches music, so waiting would not help. The flag skips the chart
      // fetch and ends the loop on its first pass.
      isError_ = true;
    }
  }

  // A chart that is neither shipped nor cached is fetched from the backend first.
  auto fetched = std::make_shared<int>(0);  // 0 waiting, 1 there, -1 failed
  if (!isDataReady && !isError_ && catalogue) {
    // The callback shares ownership of the result, so a reply that comes after the routine has
    // ended still writes to live memory.
    catalogue->FetchSongData(song, [fetched](bool ok) { *fetched = ok ? 1 : -1; });
  }

  const float step = 0.5f;
  const float limit = static_cast<float>(GameConstants::maxLoadingMillis) / 1000.0f;
  float waited = 0;
  while (true) {
    // A failed fetch is not final yet: the chart is looked for once more below, and the ready test
    // comes before the error test, so a chart that has turned up still starts the song.
    if (!isDataReady && *fetched < 0 && !isError_) {
      engine::Log::Error("PlaySong :: the chart of " + song.id + " could not be fetched");
      isError_ = true;
    }
    // A successful fetch does not start the song by itself. The value 1 is never tested; the chart
    // has to be found by dataReady.
    if (!isDataReady) isDataReady = dataReady();
    if (isDataReady && isAudioReady) {
      // The overlay is asked for again because it may have gone during the wait. It is told to end
      // before onReady runs, so the callback does not start under it.
      if (AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
      if (onReady) onReady();
      co_return;
    }
    // waited adds up the half-second steps, not measured time. With a limit of 10 seconds this
    // becomes true after 20 waits. It also ends the wait for an online song that needs a chart
    // when there is no catalogue to fetch it.
    if (!isError_ && waited >= limit) {
      engine::Log::Error("PlaySong :: " + song.id + " has no chart data after " +
                         std::to_string(GameConstants::maxLoadingMillis / 1000) + " s");
      isError_ = true;
    }
    if (isError_) {
      // Missing music, a failed fetch and the time limit all end here, with a toast if one is set
      // and without calling onReady.
      if (AlphaLoading::HasInstance()) AlphaLoading::Instance()->EndLoading();
      if (toast) toast("Something went wrong! Please try again later!");
      co_return;
    }
    co_await engine::WaitForSeconds(step);
    waited += step;
  }
}

// ---- platform ----

void GameStatic::ConnectToGooglePlayService(std::function<void(bool)> then) {
  if (IsConnectedGooglePlayService) {
    if (then) then(true);
    return;
  }
  engine::GameServices::Instance().Authenticate([then = std::move(then)](bool ok) {
    engine::Log::Info("Connected to google play service :: " + engine::text::FormatBool(ok));
    // Set before the callback runs, so a callback that connects again after a success takes the
    // early return. After a failure the flag stays false and the next call tries to sign in again.
    IsConnectedGooglePlayService = ok;
    if (then) then(ok);
  });
}

void GameStatic::openStore() {
  engine::Browser::OpenURL(GameConstants::storeLink);
}

// ---- unlock-status set-up ----

void GameStatic::applySongUnlockRules() {
  const int version = GameConstants::songStatusSetupVersion;
  if (isSetupStatusListSong(version)) return;
  if (!songData || !catalogue) {
    engine::Log::Error("Song Data is null");
    return;
  }
  const std::vector<Song>& songs = catalogue->PlayableSongs();
  // Returning here leaves the version unstored. Otherwise the rules would count as applied
  // although no song had been looked at.
  if (songs.empty()) {
    engine::Log::Error("Song Data is null");
    return;
  }
  const int starsToOpen = GameConstants::starsToUnlockNext;
  int c = 0;
  // Opens default songs, songs with enough stars and the song right after one with enough stars,
  // while c counts the open ones. If 3 stars are needed and A has 3 while B and C have none, A and
  // B open and c is 2. C stays locked because the test reads B's stars, not its new status.
  for (std::size_t i = 0; i < songs.size(); ++i) {
    const std::string& id = songs[i].id;
    if (catalogue->IsDefaultUnlocked(id) || getHighScoreStar(id) >= starsToOpen) {
      setSongStatus(id, 1);
      ++c;
    } else if (isSongUnlock(id)) {
      ++c;
    } else if (i > 0 && getHighScoreStar(songs[i - 1].id) >= starsToOpen) {
      setSongStatus(id, 1);
      ++c;
    }
  }
  for (const auto& s : songs) {
    // The first pass must be complete by now, since c picks the table row. Each song opened here
    // raises c, so a later song in the list can face a different ad count than an earlier one.
    if (!isSongUnlock(s.id) && getNumberAdsOfSong(s.id) >= getNumberAdsNeedToUnLock(c)) {
      setSongStatus(s.id, 1);
      ++c;
    } else if (getHighScoreStar(s.id) >= getNumberStarNeedToUnLock(c)) {
      setSongStatus(s.id, 1);
      ++c;
    }
  }
  // Stored only now: a pass cut short runs again on the next start.
  setupStatusListSong(version);
}
