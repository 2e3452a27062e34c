/*
 * Exercises the song catalogue: its static lookups, the merge of shipped and server lists, the
 * file checks and the reload path, all against a temporary content directory. The fixture writes a
 * catalogue file of 22 ids but builds a SongData of only six songs, so a test can tell a list
 * drawn from ids from one drawn from song data. Tests call StartCatalogue(data) or activate a
 * GameStatic before using the lookups, which read static state. That state, the game constants and
 * the preferences outlive a single test, so set-up and tear-down both reset them.
 */
#include "game/catalogue/ListSongController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"

using Ids = std::vector<std::string>;

namespace {

// Yields 22 ids: the two named ones take places 1 and 2, so the numbered ones run from s3 to s22.
// Order matters, as the lists are compared element by element.
Ids BuiltInIds() {
  Ids ids = {"tutorial", "warmup"};
  for (int i = 3; i <= 22; ++i) ids.push_back("s" + std::to_string(i));
  return ids;
}

Ids IdsOf(const std::vector<Song>& songs) {
  Ids out;
  for (const auto& s : songs) out.push_back(s.id);
  return out;
}

// Makes the parent directories first, because ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and can be read at once.
void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    // The catalogue is static, so lists from an earlier test would still be there without this.
    ListSongController::ResetCatalogue();
    engine::PlayerPrefs::Open(world.dataDir());
    // Runs after Open so that unlock flags and stars the store already holds are gone too.
    engine::PlayerPrefs::DeleteAll();
    engine::Paths::SetContentPath(content.path());
    std::string ids;
    // The comma depends on the text so far: the first id adds "tutorial" in quotes, later ones add
    // a comma first. Ids are not escaped, so they must hold no quotes or backslashes.
    for (const auto& id : BuiltInIds()) ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
    WriteFile(content.path() + "/Data/SongCatalogue.json", "{\"listSongIds\":[" + ids + "]}");
    // Shipped songs: tutorial (week 0), warmup, s3 (week 1), s4 (week 2), s5, s6 (week 3).
    data = std::make_shared<SongData>();
    // Weeks rise along the list, so a week limit cuts off its tail: a limit of 2 keeps the first
    // four.
    const std::pair<const char*, int> shipped[] = {{"tutorial", 0}, {"warmup", 1}, {"s3", 1},
                                                   {"s4", 2},       {"s5", 3},     {"s6", 3}};
    for (auto [id, week] : shipped) {
      // The file id stays empty, and the accented title and singer give the plain-letter fields
      // something to convert.
      Song s(id, "", std::string("Gió Mùa Xuân ") + id, "Cô Lam", false, false, true, true);
      s.week = week;
      data->listSong.push_back(s);
    }
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    ListSongController::ResetCatalogue();
    GameConstants::ResetToDefaults();
  }

  vktest::TestWorld world;
  vktest::TempDir content;
  std::shared_ptr<SongData> data;
};

}  // namespace

TEST_F(CatalogueTest, BuiltInIdLists) {
  ListSongController::StartCatalogue(data);
  EXPECT_EQ(ListSongController::listSongIds(), BuiltInIds());
  EXPECT_EQ(ListSongController::listSongIdsDefaultUnlock(), Ids{"tutorial"});
  // s21 and s22 belong here although SongData has no such songs: the list goes by the ids in the
  // catalogue file.
  EXPECT_EQ(ListSongController::listNewsSongIds(),
            (Ids{"warmup", "tutorial", "s3", "s21", "s22", "s4"}));
  EXPECT_TRUE(ListSongController::newSongIds().empty());
}

// Three ways to end with no usable id: no file, JSON that breaks off, and valid JSON whose entries
// are a path, an id with a space and a number. In each the ids come from the six songs of SongData
// instead.
TEST_F(CatalogueTest, MissingOrDamagedCatalogueFileFallsBackToTheShippedSongs) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {{"missing", nullptr},
               {"damaged", "{\"listSongIds\": [\"tutorial\","},
               {"unsafe ids only", "{\"listSongIds\": [\"../x\", \"a b\", 3]}"}};
  for (const auto& c : cases) {
    ListSongController::ResetCatalogue();
    std::filesystem::remove(content.path() + "/Data/SongCatalogue.json");
    if (c.text) WriteFile(content.path() + "/Data/SongCatalogue.json", c.text);
    // A new capture for each case, so a message logged by the case before cannot satisfy the
    // check.
    vktest::LogCapture log;
    ListSongController::StartCatalogue(data);
    EXPECT_EQ(ListSongController::listSongIds(), IdsOf(data->listSong)) << c.what;
    EXPECT_TRUE(log.Contains("no built-in ids")) << c.what;
    // s21 and s22 drop out, since the fallback ids cover just the six shipped songs; the others
    // keep their order.
    EXPECT_EQ(ListSongController::listNewsSongIds(), (Ids{"warmup", "tutorial", "s3", "s4"}))
        << c.what;
  }
}

TEST_F(CatalogueTest, PlayableSongsStopAtTheWeekLimit) {
  GameConstants::maxWeek = 2;
  ListSongController::StartCatalogue(data);
  // The limit itself is included: weeks 0, 1, 1 and 2 pass, while s5 and s6 in week 3 are left
  // out. The limit affects what is offered, not what getSongByID() finds.
  EXPECT_EQ(IdsOf(ListSongController::playableSongs()), (Ids{"tutorial", "warmup", "s3", "s4"}));
  ASSERT_TRUE(ListSongController::getSongByID("s6").has_value());
  // Despite its name, the field holds the title without its marks: "Gió Mùa Xuân" becomes "Gio Mua
  // Xuan".
  EXPECT_EQ(ListSongController::listSongsFromData()[0].songNameUnicode, "Gio Mua Xuan tutorial");
  EXPECT_EQ(ListSongController::listSongsFromData()[0].singerUnicode, "Co Lam");
}

TEST_F(CatalogueTest, TakesTheGlobalStatesSongData) {
  engine::GameObject* go = engine::GameObject::Create("GameStatic");
  // Kept inactive while songData and catalogue are assigned, because the component's set-up needs
  // both and runs on activation.
  go->SetActive(false);
  auto* gs = go->AddComponent<GameStatic>();
  gs->songData = data;
  gs->catalogue = ListSongController::Catalogue();
  go->SetActive(true);
  // The set-up ran over this catalogue: the default song is open.
  EXPECT_TRUE(GameStatic::isSongUnlock("tutorial"));
  EXPECT_FALSE(GameStatic::isSongUnlock("warmup"));
  // This component is given no songData of its own, so the six songs found after one step come
  // from the GameStatic object.
  auto* list = engine::GameObject::Create("List")->AddComponent<ListSongController>();
  world.Step();
  EXPECT_EQ(ListSongController::listSongsFromData().size(), data->listSong.size());
  EXPECT_NE(list, nullptr);
}

TEST_F(CatalogueTest, LookupsAndNeighbours) {
  ListSongController::StartCatalogue(data);
  // Only warmup and s4 have stars. For s3 the next song s4 gives 3 and the previous one, warmup,
  // gives 2; songs without a stored score give 0.
  engine::PlayerPrefs::SetInt("high_score_star_warmup", 2);
  engine::PlayerPrefs::SetInt("high_score_star_s4", 3);
  // A null neighbour means there is none, and index -1 means the id is not in the list. "Warmup"
  // is unknown because ids are matched by exact case.
  struct Case {
    const char* id;
    int index;
    const char* next;
    const char* previous;
    int starsNext, starsLast;
  } cases[] = {
      {"tutorial", 0, "warmup", nullptr, 2, 0}, {"s3", 2, "s4", "warmup", 3, 2},
      {"s6", 5, nullptr, "s5", 0, 0},           {"unknown", -1, nullptr, nullptr, 0, 0},
      {"Warmup", -1, nullptr, nullptr, 0, 0},
  };
  // Both helpers turn "no song" into the word none, so an empty optional and a null expectation
  // compare equal and print readably.
  auto id = [](const std::optional<Song>& s) { return s ? s->id : std::string("none"); };
  auto want = [](const char* s) { return std::string(s ? s : "none"); };
  for (const auto& c : cases) {
    EXPECT_EQ(ListSongController::GetSongIndex(c.id), c.index) << c.id;
    EXPECT_EQ(id(ListSongController::getSongByID(c.id)), c.index >= 0 ? c.id : "none") << c.id;
    EXPECT_EQ(id(ListSongController::getNextSong(c.id)), want(c.next)) << c.id;
    EXPECT_EQ(id(ListSongController::getPreviousSong(c.id)), want(c.previous)) << c.id;
    EXPECT_EQ(ListSongController::getStarOfNextSong(c.id), c.starsNext) << c.id;
    EXPECT_EQ(ListSongController::getStarOfLastSong(c.id), c.starsLast) << c.id;
  }
}

// The result is the index just before the first locked song: with tutorial and warmup open, s3 at
// index 2 is the first locked one and the answer is 1. It is 0 when the very first song is locked,
// and also when none is, so 0 alone does not tell these apart.
TEST_F(CatalogueTest, FirstLockedSong) {
  ListSongController::StartCatalogue(data);
  struct Case {
    Ids unlocked;
    int expected;
  } cases[] = {
      {{"tutorial", "warmup"}, 1},
      {{}, 0},
      {{"warmup"}, 0},
      {{"tutorial", "warmup", "s3", "s4", "s5", "s6"}, 0},
  };
  for (const auto& c : cases) {
    // Unlocks are kept in the preferences and would add up from case to case.
    engine::PlayerPrefs::DeleteAll();
    for (const auto& u : c.unlocked) GameStatic::setSongStatus(u, 1);
    EXPECT_EQ(ListSongController::getFirstSongLock(), c.expected) << c.unlocked.size();
  }
}

// With no server lists stored, the merge yields the shipped songs and the new-song ids become the
// built-in news ids; before the merge they are empty.
TEST_F(CatalogueTest, MergedListWithoutStoredServerLists) {
  ListSongController::StartCatalogue(data);
  EXPECT_EQ(IdsOf(ListSongController::listSongsFromData2()), IdsOf(data->listSong));
  EXPECT_EQ(ListSongController::newSongIds(), ListSongController::listNewsSongIds());
  EXPECT_EQ(IdsOf(ListSongController::playableSongs()), IdsOf(data->listSong));
}

// Eight ids go in and three songs come out, in the server's order rather than the shipped one. s4
// and tutorial come from the shipped songs and web-song from its stored description; an id with
// neither is dropped.
TEST_F(CatalogueTest, MergedListFromStoredServerLists) {
  ListSongController::StartCatalogue(data);
  GameStatic::SetListAllSongsFromServer({"s4", "web-song", "no-description", "../../etc/passwd",
                                         "bad,id", "", "broken-info", "tutorial"});
  GameStatic::SetListNewSongsFromServer({"web-song", "../x"});
  GameStatic::setSongInfo("web-song", R"({"song_id":"web-song","song_name":"Trên Mạng",)"
                                      R"("singer_name":"Ai Đó","is_online_song":true})");
  GameStatic::setSongInfo("broken-info", "{\"song_name\":");
  GameStatic::setSongStatus("web-song", 1);
  // Starts after the lists are stored, so the refusals counted below are logged when they are read
  // back.
  vktest::LogCapture log;
  const auto& merged = ListSongController::listSongsFromData2();
  ASSERT_EQ(IdsOf(merged), (Ids{"s4", "web-song", "tutorial"}));
  const Song& web = merged[1];
  // The description names no file id, so the song id serves as one.
  EXPECT_EQ(web.fileId, "web-song");
  EXPECT_EQ(web.songName, "Trên Mạng");
  EXPECT_EQ(web.singer, "Ai Đó");
  EXPECT_EQ(web.singerUnicode, "Ai Do");
  EXPECT_TRUE(web.unlock);
  EXPECT_TRUE(web.IsOnline);
  // Neither this nor hasVocal is in the stored description; these are the values a song gets when
  // it says nothing about them.
  EXPECT_FALSE(web.hasSongData);
  EXPECT_TRUE(web.hasVocal);
  EXPECT_EQ(ListSongController::newSongIds(), Ids{"web-song"});
  EXPECT_EQ(IdsOf(ListSongController::playableSongs()), IdsOf(merged));
  // Three come from the full list (the path, the id with a comma and the empty one) and one,
  // "../x", from the new-song list.
  EXPECT_EQ(log.Count("refused id"), 4);
  EXPECT_TRUE(log.Contains("song info for broken-info"));
  // Online-only songs are found by the shipped-list lookups only when shipped.
  EXPECT_EQ(ListSongController::GetSongIndex("web-song"), -1);
}

// The merged list is cached: after s3 was merged, storing s5 and s6 alone changes nothing.
// addSongExtra() sets recent_add_new_songs, and the next read rebuilds the list.
TEST_F(CatalogueTest, MergedListIsRebuiltOnlyWhenNewSongsArrived) {
  ListSongController::StartCatalogue(data);
  GameStatic::SetListAllSongsFromServer({"s3"});
  EXPECT_EQ(IdsOf(ListSongController::listSongsFromData2()), Ids{"s3"});
  GameStatic::SetListAllSongsFromServer({"s5", "s6"});
  EXPECT_EQ(IdsOf(ListSongController::listSongsFromData2()), Ids{"s3"});
  GameStatic::addSongExtra("s6");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("recent_add_new_songs"), 1);
  EXPECT_EQ(IdsOf(ListSongController::listSongsFromData2()), (Ids{"s5", "s6"}));
  // The rebuild removes the flag, so one arrival causes one rebuild and not one on every read.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("recent_add_new_songs"));
  // A list screen starting later offers the shipped songs again.
  ListSongController::StartCatalogue(data);
  EXPECT_EQ(ListSongController::playableSongs().size(), data->listSong.size());
}

TEST_F(CatalogueTest, UnlockAllSongs) {
  auto* list = engine::GameObject::Create("List")->AddComponent<ListSongController>();
  int reloads = 0;
  list->onReload.Add([&] { ++reloads; });
  {
    vktest::LogCapture log;
    // Each source of songs has to go: the static catalogue, the component's own songData and,
    // below, the content path.
    ListSongController::ResetCatalogue();
    list->songData = nullptr;
    // Nothing anywhere: the shipped list cannot be found.
    engine::Paths::SetContentPath(content.path() + "/none");
    list->unlockAllSong();
    EXPECT_TRUE(log.Contains("Song Data is null"));
    EXPECT_EQ(reloads, 0);
  }
  // The content path still leads nowhere, so songData alone is enough here.
  list->songData = data;
  list->unlockAllSong();
  for (const auto& s : data->listSong) EXPECT_TRUE(GameStatic::isSongUnlock(s.id)) << s.id;
  // One reload for the whole run, not one for each of the six songs.
  EXPECT_EQ(reloads, 1);
}

// Charts are looked up as a .json in the data directory or under Level in the content. Music needs
// _Inst and _Voices files for a song with vocals, and a single plain .mp3 for one without.
TEST_F(CatalogueTest, SongFilesUnderTheLoadersNames) {
  ListSongController::StartCatalogue(data);
  auto catalogue = ListSongController::Catalogue();
  const std::string dataDir = world.dataDir();
  WriteFile(dataDir + "/cached.json", "{}");
  WriteFile(content.path() + "/Level/tutorial.json", "{}");
  WriteFile(content.path() + "/Level/tutorial-hard.json", "{}");
  WriteFile(dataDir + "/MusicData/both_Inst.mp3", "x");
  WriteFile(dataDir + "/MusicData/both_Voices.mp3", "x");
  WriteFile(dataDir + "/MusicData/inst-only_Inst.mp3", "x");
  WriteFile(dataDir + "/MusicData/plain.mp3", "x");
  WriteFile(content.path() + "/MusicData/packed_Inst.mp3", "x");
  WriteFile(content.path() + "/MusicData/packed_Voices.mp3", "x");

  EXPECT_TRUE(catalogue->IsBuiltInSong("s22"));
  EXPECT_FALSE(catalogue->IsBuiltInSong("cached"));
  EXPECT_TRUE(catalogue->IsDefaultUnlocked("tutorial"));
  EXPECT_FALSE(catalogue->IsDefaultUnlocked("warmup"));
  EXPECT_TRUE(catalogue->HasDownloadedChart("cached"));
  EXPECT_FALSE(catalogue->HasDownloadedChart("../cached"));
  // The tutorial chart exists only in the content directory, which does not count as downloaded.
  EXPECT_FALSE(catalogue->HasDownloadedChart("tutorial"));

  auto song = [](const char* id, const char* fileId, bool vocal) {
    Song s(id, fileId, "n", "s", false, false, true, vocal);
    return s;
  };
  // An empty file id falls back to the song id, as for "both"; a given one wins, so "x" is found
  // through cached.json. "inst-only" fails because a song with vocals needs its voices file as
  // well.
  struct Case {
    Song s;
    bool chart, downloaded, packaged;
  } cases[] = {
      {song("tutorial", "", true), true, false, false},
      {song("x", "cached", true), true, false, false},
      {song("both", "", true), false, true, false},
      {song("inst-only", "", true), false, false, false},
      {song("plain", "", false), false, true, false},
      {song("y", "packed", true), false, false, true},
      {song("../plain", "", false), false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(catalogue->HasChart(c.s), c.chart) << c.s.id;
    EXPECT_EQ(catalogue->HasDownloadedMusic(c.s), c.downloaded) << c.s.id;
    EXPECT_EQ(catalogue->HasPackagedMusic(c.s), c.packaged) << c.s.id;
  }

  // The chart asked for follows the chosen difficulty.
  auto* lc = engine::GameObject::Create("Level")->AddComponent<LevelController>();
  lc->gameDifficultMode = DifficultMode::hard;
  EXPECT_TRUE(catalogue->HasChart(song("tutorial", "", true)));
  // Only the plain and the -hard chart were written, and the plain one does not stand in for easy.
  lc->gameDifficultMode = DifficultMode::easy;
  EXPECT_FALSE(catalogue->HasChart(song("tutorial", "", true)));
}

// The catalogue handle is taken before any list screen exists, so the screen has to be found at
// the time of each Reload() call.
TEST_F(CatalogueTest, ReloadReachesTheLiveListScreen) {
  auto catalogue = ListSongController::Catalogue();
  catalogue->Reload();  // no screen: nothing to do
  auto* list = engine::GameObject::Create("List")->AddComponent<ListSongController>();
  list->songData = data;
  int reloads = 0;
  list->onReload.Add([&] { ++reloads; });
  catalogue->Reload();
  EXPECT_EQ(reloads, 1);
}

TEST_F(CatalogueTest, GlobalStateWalksTheWholeSongList) {
  GameConstants::maxWeek = 2;
  engine::GameObject* go = engine::GameObject::Create("GameStatic");
  go->SetActive(false);
  auto* gs = go->AddComponent<GameStatic>();
  gs->songData = data;
  gs->catalogue = ListSongController::Catalogue();
  go->SetActive(true);
  // Songs above the week limit are not offered, but remain found.
  EXPECT_EQ(ListSongController::playableSongs().size(), 4u);
  ASSERT_TRUE(gs->getSongByID("s6").has_value());
  // Both songs are in week 3, above the limit of 2, so stepping to a neighbour ignores the limit
  // too.
  EXPECT_EQ(gs->getNextSong("s5")->id, "s6");
  // Six songs less tutorial, which is open by default; s5 and s6 are counted although they are not
  // offered.
  EXPECT_EQ(gs->getListSongLocked().size(), 5u);
}
