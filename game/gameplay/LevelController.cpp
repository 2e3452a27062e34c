/*
 * Holds which song is being played, in which mode, and the scores gathered across songs. StartGame
 * picks the list and the index, NextSong and PreviousSong move the index, and AddScore banks a
 * finished score. currentSongId is a position in whatever songs() returns, so the mode, the
 * catalogue list and the index must change together. One instance lives on across scenes and is
 * reached through ins, also by the static debug commands.
 */
#include "game/gameplay/LevelController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/CommandTable.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SongData.h"

namespace {

// The commands are static and have no object of their own, so each starts here and gives up on
// null.
LevelController* Live(const char* command) {
  LevelController* lc = LevelController::ins.get();
  if (!lc) engine::Log::Warning(std::string(command) + ": no level controller");
  return lc;
}

}  // namespace

void LevelController::Awake() {
  // A newly loaded scene may bring its own copy; it destroys itself before registering anything,
  // and the first one keeps its state.
  if (ins && ins.get() != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  engine::Object::DontDestroyOnLoad(gameObject());
  ins = this;
  engine::Analytics::Initialize();
  RegisterCommands();
}

void LevelController::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the surviving instance.
  if (ins.get() == this) ins.reset();
}

void LevelController::RegisterCommands() {
  auto& table = engine::CommandTable::Instance();
  table.RegisterInt("cl", "Change level", "ChangeLevel", "LevelController", &ChangeLevel);
  table.RegisterAction("nl", "Next level", "NextLevel", "LevelController", &NextLevel);
  table.RegisterInt("cw", "Change week", "ChangeWeek", "LevelController", &ChangeWeek);
  table.RegisterText("cli", "Change level id", "ChangeLevelId", "LevelController", &ChangeLevelId);
}

// The catalogue list counts only in free play and when it is not empty; otherwise the shipped
// songs are used. The empty static list gives the returned reference something lasting to point at
// when there is no song data.
const std::vector<Song>& LevelController::songs() const {
  static const std::vector<Song> none;
  if (gameMode == GameMode::FreePlay && !catalogueSongs_.empty()) return catalogueSongs_;
  return songData ? songData->listSong : none;
}

int LevelController::IndexOf(const std::string& id) const {
  const auto& list = songs();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return static_cast<int>(i);
  return -1;
}

// An index outside the list gives nullopt, so callers need no range check of their own.
std::optional<Song> LevelController::GetCurrentSong() const {
  const auto& list = songs();
  if (currentSongId < 0 || static_cast<std::size_t>(currentSongId) >= list.size())
    return std::nullopt;
  return list[static_cast<std::size_t>(currentSongId)];
}

std::vector<Song> LevelController::GetWeekSong(int week) const {
  std::vector<Song> out;
  if (!songData) return out;
  // Weeks are the shipped songs', whatever free play played last.
  for (const auto& s : songData->listSong)
    if (s.week == week) out.push_back(s);
  return out;
}

int LevelController::GetMaxWeek() const {
  if (!songData || songData->listSong.empty()) return 0;
  const auto& list = songData->listSong;
  // Reads only the last song, so the list has to end with its highest week.
  return std::min(list.back().week, GameConstants::maxWeek);
}

int LevelController::GetWeekUnlock() {
  return engine::PlayerPrefs::GetInt(kWeekUnlockKey, 0);
}

// Looks for the id in the shipped songs, then, in free play, in the offered songs and last through
// FindSong. Story mode ignores levelId and takes the first song of currentWeek.
bool LevelController::StartGame(GameMode mode, const std::string& levelId, bool tryWeek) {
  std::string id = levelId;
  if (mode == GameMode::StoryMode) {
    std::vector<Song> week = GetWeekSong(currentWeek);
    if (week.empty()) {
      engine::Log::Error("Can not start week " + std::to_string(currentWeek) + ": it has no songs");
      return false;
    }
    id = week.front().id;
    isSwapCharacter = false;
  }
  // Which list the id is in decides before anything changes: an unknown id plays nothing.
  std::vector<Song> fromCatalogue;
  int index = -1;
  if (songData)
    for (std::size_t i = 0; i < songData->listSong.size() && index < 0; ++i)
      if (songData->listSong[i].id == id) index = static_cast<int>(i);
  if (index < 0 && mode == GameMode::FreePlay && catalogue) {
    fromCatalogue = catalogue->OfferedSongs();
    for (std::size_t i = 0; i < fromCatalogue.size() && index < 0; ++i)
      if (fromCatalogue[i].id == id) index = static_cast<int>(i);
    if (index < 0)
      if (auto found = catalogue->FindSong(id)) {
        // A song found outside the offered ones becomes a list of its own, so index 0 is right and
        // no next song follows it.
        fromCatalogue = {*found};
        index = 0;
      }
  }
  if (index < 0) {
    engine::Log::Error("Can not find level id " + id + ": no song started");
    return false;
  }
  // For a shipped song this list is empty, which makes songs() fall back to the shipped songs that
  // the index was counted in.
  catalogueSongs_ = std::move(fromCatalogue);
  isTryWeek = tryWeek;
  gameMode = mode;
  currentSongId = index;
  if (mode == GameMode::FreePlay) {
    // GetCurrentSong reads the list, the mode and the index, so all three have to be set before
    // this.
    if (auto song = GetCurrentSong()) currentWeek = song->week;
  }
  currentScore = 0;
  weekScore = 0;
  weekScoreWeek = -1;
  return true;
}

// Moves the index on if the list has another song, even when the rules below then answer nullopt.
// At the end of the list the index stays where it is. Free play gets the next song without any
// week checks.
std::optional<Song> LevelController::NextSong() {
  const auto& list = songs();
  std::optional<Song> next;
  if (currentSongId + 1 < static_cast<int>(list.size())) {
    ++currentSongId;
    next = list[static_cast<std::size_t>(currentSongId)];
  }
  const int unlocked = GetWeekUnlock();
  if (gameMode != GameMode::StoryMode) return next;
  // A tried week ends at its own last song and saves no unlock.
  if (isTryWeek) {
    if (!next || next->week > currentWeek || next->week > GameConstants::maxWeek)
      return std::nullopt;
    return next;
  }
  // With 2 unlocked, going on from week 2 to a song of week 3 stores 3. Moving on inside week 2,
  // or replaying week 1, changes nothing.
  if (!next || next->week > unlocked) {
    engine::PlayerPrefs::SetInt(kWeekUnlockKey, unlocked + 1);
    engine::PlayerPrefs::Save();
  }
  // Checked after the unlock is saved, so finishing the last allowed week is still recorded.
  if (!next || next->week > GameConstants::maxWeek) return std::nullopt;
  return next;
}

std::optional<Song> LevelController::PreviousSong() {
  if (currentSongId <= 0) return std::nullopt;
  --currentSongId;
  return GetCurrentSong();
}

// Feeds three sums: the song's own score, the total since StartGame and the week's total. Scores
// of 100 and then 200 in week 3 give a week total of 300; a song of another week starts that total
// anew.
void LevelController::AddScore(int score) {
  auto song = GetCurrentSong();
  if (!song) {
    engine::Log::Error("AddScore: no current song");
    return;
  }
  currentScore += score;
  if (song->week == weekScoreWeek) {
    weekScore += score;
  } else {
    weekScore = score;
    weekScoreWeek = song->week;
  }
  GameStatic::saveHighScore(song->id, score);
  GameStatic::saveHighScore("mode-story", currentScore);
  GameStatic::saveHighScore("week-" + std::to_string(weekScoreWeek), weekScore);
}

bool LevelController::CanUnlockSong() const {
  return !isTryWeek && gameMode == GameMode::StoryMode;
}

// ---- debug commands ----

void LevelController::Reload() {
  GameStatic* gs = GameStatic::ins.get();
  if (gs && gs->gameController) gs->gameController->ReloadScene();
}

void LevelController::ChangeLevel(int index) {
  LevelController* lc = Live("ChangeLevel");
  if (!lc) return;
  int count = static_cast<int>(lc->songs().size());
  // The index counts in the list of the current mode. A refused one leaves the current song as it
  // was and reloads nothing.
  if (index < 0 || index >= count) {
    engine::Log::Error("Change level: index " + std::to_string(index) +
                       " is outside the song list (0.." + std::to_string(count - 1) + ")");
    return;
  }
  lc->currentSongId = index;
  Reload();
}

void LevelController::NextLevel() {
  LevelController* lc = Live("NextLevel");
  if (!lc) return;
  // Going through ChangeLevel gives the range check, so at the last song the command only logs an
  // error.
  ChangeLevel(lc->currentSongId + 1);
}

// Jumps to the first song of the week in the current list. An unknown week puts the index back to
// 0 without a reload.
void LevelController::ChangeWeek(int week) {
  LevelController* lc = Live("ChangeWeek");
  if (!lc) return;
  const auto& list = lc->songs();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].week == week) {
      lc->currentSongId = static_cast<int>(i);
      Reload();
      return;
    }
  }
  engine::Log::Error("Can not find level id week-" + std::to_string(week));
  lc->currentSongId = 0;
}

void LevelController::ChangeLevelId(const std::string& id) {
  LevelController* lc = Live("ChangeLevelId");
  if (!lc) return;
  // IndexOf searches only the list in use, so in free play from the catalogue the shipped ids are
  // not found here.
  int index = lc->IndexOf(id);
  if (index < 0) {
    engine::Log::Error("Can not find level id " + id);
    lc->currentSongId = 0;
    return;
  }
  lc->currentSongId = index;
  Reload();
}
