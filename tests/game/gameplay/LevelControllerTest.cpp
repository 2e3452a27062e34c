/*
 * Checks how one long-lived controller picks the songs of a run and keeps its scores and week
 * unlocks. The tests build it over a six-song list in memory, begin a run with StartGame, then
 * move with NextSong or PreviousSong and compare the index, the song returned and what was stored.
 * Debug commands and the session view are checked as two further ways to reach that same
 * controller. Constants and preferences outlive a single test, so the fixture resets or clears
 * them around each one.
 */
#include "game/gameplay/LevelController.h"

#include <gtest/gtest.h>

#include "EmptySongCatalogue.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CommandTable.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/SongData.h"

namespace {

using Weeks = std::vector<std::pair<std::string, int>>;

// The order of the pairs becomes the order of listSong, and currentSongId is an index into it. In
// kStory, b1 is therefore song 3 and c1 is song 5.
std::shared_ptr<SongData> MakeSongData(const Weeks& songs) {
  auto data = std::make_shared<SongData>();
  for (const auto& [id, week] : songs) {
    Song s(id, "", "Name " + id, "Singer " + id, false, false, true, true);
    s.week = week;
    data->listSong.push_back(s);
  }
  return data;
}

// Week 0: t; week 1: a1 a2; week 2: b1 b2; week 3: c1.
const Weeks kStory = {{"t", 0}, {"a1", 1}, {"a2", 1}, {"b1", 2}, {"b2", 2}, {"c1", 3}};

class LevelControllerTest : public ::testing::Test {
 protected:
  // Preferences are opened in the test world's own data folder and then emptied, so no unlock or
  // best score from elsewhere can reach a test.
  void SetUp() override {
    GameConstants::ResetToDefaults();
    engine::PlayerPrefs::Open(world.dataDir());
    engine::PlayerPrefs::DeleteAll();
  }
  // Runs before the fixture's members are destroyed, so the preferences are closed while the world
  // that owns their folder still exists.
  void TearDown() override {
    engine::PlayerPrefs::Close();
    GameConstants::ResetToDefaults();
  }
  // The object stays inactive until songData is set, so the component already has its list when
  // the object becomes active.
  LevelController* Create(const Weeks& songs = kStory) {
    engine::GameObject* go = engine::GameObject::Create("LevelController");
    go->SetActive(false);
    auto* lc = go->AddComponent<LevelController>();
    lc->songData = MakeSongData(songs);
    go->SetActive(true);
    return lc;
  }
  static std::string Id(const std::optional<Song>& s) { return s ? s->id : "none"; }
  // Keeps "nothing stored" apart from a stored 0, which GetInt alone could not do. The free-play
  // cases rely on it to show that the key was not written at all.
  static std::optional<int> StoredUnlock() {
    if (!engine::PlayerPrefs::HasKey(LevelController::kWeekUnlockKey)) return std::nullopt;
    return engine::PlayerPrefs::GetInt(LevelController::kWeekUnlockKey);
  }

  vktest::TestWorld world;
};

}  // namespace

TEST_F(LevelControllerTest, FirstInstanceLivesOnAndLaterOnesRemoveThemselves) {
  LevelController* first = Create();
  EXPECT_EQ(LevelController::ins.get(), first);
  // Without any start: song 0, story mode, normal difficulty, not a try.
  EXPECT_EQ(Id(first->GetCurrentSong()), "t");
  EXPECT_EQ(first->gameMode, GameMode::StoryMode);
  EXPECT_EQ(first->gameDifficultMode, DifficultMode::normal);
  EXPECT_TRUE(first->CanUnlockSong());

  // The reference turns empty once its object is destroyed, which is how the later instance's
  // removal is seen after one frame. A plain pointer could not tell.
  engine::Ref<LevelController> second = Create();
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(LevelController::ins.get(), first);

  world->RegisterScene("Other", [] {});
  // Loading another scene removes ordinary objects, so the instance still being there shows that
  // it outlives its scene.
  world->LoadSceneNow("Other");
  EXPECT_EQ(LevelController::ins.get(), first);
  engine::Object::DestroyImmediate(first->gameObject());
  EXPECT_FALSE(LevelController::ins);
}

TEST_F(LevelControllerTest, StartGame) {
  LevelController* lc = Create();
  vktest::LogCapture log;

  // A story start reads the week from here and begins at that week's first song. The swap flag is
  // set first to show that a start clears it.
  lc->currentWeek = 2;
  lc->isSwapCharacter = true;
  EXPECT_TRUE(lc->StartGame(GameMode::StoryMode, "c1", true));
  EXPECT_EQ(Id(lc->GetCurrentSong()), "b1") << "story ignores the id";
  EXPECT_FALSE(lc->isSwapCharacter);
  EXPECT_TRUE(lc->isTryWeek);
  // -1 means that no week is being added up yet; the first AddScore sets it.
  EXPECT_EQ(lc->weekScoreWeek, -1);

  // Free play works the other way round: the id gives the index, and currentWeek is taken from the
  // song found.
  EXPECT_TRUE(lc->StartGame(GameMode::FreePlay, "a2", false));
  EXPECT_EQ(lc->currentSongId, 2);
  EXPECT_EQ(lc->currentWeek, 1);

  // An id the controller does not know plays no other song: refused, logged, nothing changed.
  lc->currentWeek = 3;
  // currentWeek was set to 3, which is not the week of a2, so a refused start that still wrote the
  // week would show.
  EXPECT_FALSE(lc->StartGame(GameMode::FreePlay, "nope", false));
  EXPECT_TRUE(log.Contains("Can not find level id nope"));
  EXPECT_EQ(lc->currentSongId, 2);
  EXPECT_EQ(lc->currentWeek, 3);

  // A week without songs cannot be started; nothing changes.
  lc->currentWeek = 9;
  // Values that no start would leave behind. A refusal has to come before anything is assigned, so
  // the index, the mode and the score must all survive.
  lc->currentSongId = 4;
  lc->currentScore = 77;
  EXPECT_FALSE(lc->StartGame(GameMode::StoryMode, "", false));
  EXPECT_TRUE(log.Contains("Can not start week 9"));
  EXPECT_EQ(lc->currentSongId, 4);
  EXPECT_EQ(lc->gameMode, GameMode::FreePlay);
  EXPECT_EQ(lc->currentScore, 77);
}

// In story mode, leaving a week raises the stored unlock by one if the following week is not yet
// open. From a2 into week 2, stored 1 becomes 2, 3 stays and 0 becomes only 1. Try runs and free
// play leave the stored value alone.
TEST_F(LevelControllerTest, NextSongTable) {
  struct Case {
    const char* what;
    GameMode mode;
    bool tryWeek;
    int week;
    const char* current;
    // No value means the key is missing, which a story run treats like 0: finishing week 0 then
    // stores 1.
    std::optional<int> storedBefore;
    // 100000 puts the limit far above the list. With a limit of 2, the song after b2 lies in week
    // 3 and is not returned, though the unlock still goes from 2 to 3.
    int maxWeek;
    const char* next;
    std::optional<int> storedAfter;
  } cases[] = {
      {"story into the next week opens it", GameMode::StoryMode, false, 1, "a2", 1, 100000, "b1",
       2},
      {"story with that week already open", GameMode::StoryMode, false, 1, "a2", 3, 100000, "b1",
       3},
      {"story opens one week more than stored, not the next song's week", GameMode::StoryMode,
       false, 1, "a2", 0, 100000, "b1", 1},
      {"story inside a week", GameMode::StoryMode, false, 1, "a1", 1, 100000, "a2", 1},
      {"story on a fresh install", GameMode::StoryMode, false, 0, "t", std::nullopt, 100000, "a1",
       1},
      {"story after the last song", GameMode::StoryMode, false, 3, "c1", 4, 100000, "none", 5},
      {"story stops above the week limit", GameMode::StoryMode, false, 2, "b2", 2, 2, "none", 3},
      {"try ends with the tried week", GameMode::StoryMode, true, 2, "b2", 1, 100000, "none", 1},
      {"try goes on inside the week", GameMode::StoryMode, true, 2, "b1", 1, 100000, "b2", 1},
      {"free play crosses weeks", GameMode::FreePlay, false, 1, "a2", std::nullopt, 100000, "b1",
       std::nullopt},
      {"free play after the last song", GameMode::FreePlay, false, 3, "c1", std::nullopt, 100000,
       "none", std::nullopt},
  };
  LevelController* lc = Create();
  for (const auto& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.storedBefore)
      engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, *c.storedBefore);
    GameConstants::maxWeek = c.maxWeek;
    // Free play is used here only because it can start at any song. It also sets the mode and the
    // week, so the case's own values have to be written after it.
    ASSERT_TRUE(lc->StartGame(GameMode::FreePlay, c.current, false));
    lc->gameMode = c.mode;
    lc->isTryWeek = c.tryWeek;
    lc->currentWeek = c.week;
    const int before = lc->currentSongId;
    EXPECT_EQ(Id(lc->NextSong()), c.next) << c.what;
    EXPECT_EQ(StoredUnlock(), c.storedAfter) << c.what;
    // NextSong leaves currentWeek as it was even when the song returned belongs to the next week.
    EXPECT_EQ(lc->currentWeek, c.week) << c.what;
    // The index moves on whenever a song follows, also when none is returned.
    EXPECT_EQ(lc->currentSongId, std::min(before + 1, 5)) << c.what;
    // Unlocking belongs to a real story run; a try of a week or free play must not earn it.
    EXPECT_EQ(lc->CanUnlockSong(), c.mode == GameMode::StoryMode && !c.tryWeek) << c.what;
  }
}

// At the first song nothing is returned and the index stays at 0 instead of going to -1. From b1
// the step leads back across the week border to a2.
TEST_F(LevelControllerTest, PreviousSong) {
  LevelController* lc = Create();
  EXPECT_EQ(Id(lc->PreviousSong()), "none");
  EXPECT_EQ(lc->currentSongId, 0);
  lc->currentSongId = 3;
  EXPECT_EQ(Id(lc->PreviousSong()), "a2");
  EXPECT_EQ(lc->currentSongId, 2);
}

// Three bests are kept side by side: per song, per week and for the whole run. a1 and a2 add up to
// 150 for week 1, b1 begins week 2 with 30, and the run reaches 180.
TEST_F(LevelControllerTest, AddScoreWritesSongWeekAndStoryBests) {
  LevelController* lc = Create();
  lc->StartGame(GameMode::FreePlay, "a1", false);
  lc->AddScore(100);
  // The index is moved by hand because another StartGame would begin new sums.
  lc->currentSongId = 2;  // a2
  lc->AddScore(50);
  lc->currentSongId = 3;  // b1
  lc->AddScore(30);
  struct Want {
    const char* key;
    int value;
  } wants[] = {{"a1", 100},     {"a2", 50},     {"b1", 30},
               {"week-1", 150}, {"week-2", 30}, {"mode-story", 180}};
  for (const auto& w : wants) EXPECT_EQ(GameStatic::getHighScore(w.key), w.value) << w.key;
  // The same best is found in the preferences under its key with the prefix "high_score_".
  EXPECT_EQ(engine::PlayerPrefs::GetInt("high_score_week-1"), 150);

  // A new run starts its week score from the next song's score; lower bests stay.
  lc->StartGame(GameMode::FreePlay, "a1", false);
  lc->AddScore(20);
  EXPECT_EQ(lc->weekScore, 20);
  EXPECT_EQ(lc->weekScoreWeek, 1);
  EXPECT_EQ(GameStatic::getHighScore("week-1"), 150);
  lc->currentSongId = 2;
  // 20 + 200 = 220 now beats the week's 150 and the run's 180. The run's best is kept under
  // "mode-story" although this run is free play.
  lc->AddScore(200);
  EXPECT_EQ(GameStatic::getHighScore("week-1"), 220);
  EXPECT_EQ(GameStatic::getHighScore("mode-story"), 220);
}

// The highest week is the largest one in the list, 7, unless the limit is lower, which gives 5.
// Week numbers may have gaps, and a week in a gap simply has no songs.
TEST_F(LevelControllerTest, WeeksAndTheWeekLimit) {
  LevelController* lc = Create({{"a", 0}, {"b", 3}, {"c", 3}, {"d", 7}});
  EXPECT_EQ(lc->GetMaxWeek(), 7);
  GameConstants::maxWeek = 5;
  EXPECT_EQ(lc->GetMaxWeek(), 5);
  std::vector<std::string> ids;
  for (const auto& s : lc->GetWeekSong(3)) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(lc->GetWeekSong(4).empty());
}

TEST_F(LevelControllerTest, DebugCommands) {
  LevelController* lc = Create();
  auto& table = engine::CommandTable::Instance();
  const char* words[] = {"cl", "nl", "cw", "cli"};
  const char* descriptions[] = {"Change level", "Next level", "Change week", "Change level id"};
  for (int i = 0; i < 4; ++i) {
    const auto* c = table.Find(words[i]);
    ASSERT_NE(c, nullptr) << words[i];
    EXPECT_EQ(c->description, descriptions[i]);
    EXPECT_EQ(c->ownerType, "LevelController");
  }
  // "cl" and "nl" refuse an index outside 0 to 5 and keep the song. "cw" and "cli" fall back to
  // song 0 when they find nothing, so "cw 8" goes from 4 to 0. "cw 2" picks the first song of week
  // 2, index 3.
  struct Case {
    const char* line;
    int start;
    int index;
    const char* logged;
  } cases[] = {
      {"cl 4", 0, 4, nullptr},
      {"cl 6", 2, 2, "outside the song list"},
      {"cl -1", 2, 2, "outside the song list"},
      {"nl", 2, 3, nullptr},
      {"nl", 5, 5, "outside the song list"},
      {"cw 2", 0, 3, nullptr},
      {"cw 8", 4, 0, "Can not find level id week-8"},
      {"cli b2", 0, 4, nullptr},
      {"cli zz", 4, 0, "Can not find level id zz"},
  };
  for (const auto& c : cases) {
    lc->currentSongId = c.start;
    // Set to a fixed week to show that the commands move only the index, even when "cw 2" picks a
    // song of another week.
    lc->currentWeek = 1;
    // A new capture for each command, so a message from an earlier case cannot satisfy this one.
    vktest::LogCapture log;
    table.Execute(c.line);
    EXPECT_EQ(lc->currentSongId, c.index) << c.line;
    EXPECT_EQ(lc->currentWeek, 1) << c.line;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.line;
    }
  }
}

TEST_F(LevelControllerTest, DebugCommandsReloadThePlaySession) {
  int gameLoads = 0;
  world->RegisterScene("Game", [&] { ++gameLoads; });
  LevelController* lc = Create();
  engine::GameObject* gsObject = engine::GameObject::Create("GameStatic");
  gsObject->SetActive(false);
  auto* gs = gsObject->AddComponent<GameStatic>();
  gsObject->SetActive(true);
  // A command that reloads "Game" would otherwise remove this object, and the cases after it still
  // need it. The session object below is kept for the same reason.
  engine::Object::DontDestroyOnLoad(gsObject);

  // Without a play session only the index changes.
  engine::CommandTable::Instance().Execute("cl 1");
  world.Step();
  EXPECT_EQ(gameLoads, 0);

  engine::GameObject* session = engine::GameObject::Create("GameController");
  // The controller is left inactive throughout. The commands only need a session to be present in
  // order to reload, so none has to run.
  session->SetActive(false);
  gs->gameController = session->AddComponent<GameController>();
  engine::Object::DontDestroyOnLoad(session);
  struct Case {
    const char* line;
    bool reloads;
  } cases[] = {{"cl 2", true}, {"cli zz", false}, {"nl", true}, {"cw 3", true}, {"cl 40", false}};
  // A command that finds no song must not reload, even if it moves the index. The index goes 2,
  // then 0 after "cli zz", 1 after "nl", 5 after "cw 3", and stays there when "cl 40" is refused.
  for (const auto& c : cases) {
    int before = gameLoads;
    engine::CommandTable::Instance().Execute(c.line);
    // The load is counted after one frame, so the commands may request it without carrying it out
    // at once.
    world.Step();
    EXPECT_EQ(gameLoads - before, c.reloads ? 1 : 0) << c.line;
  }
  EXPECT_EQ(lc->currentSongId, 5);
}

TEST_F(LevelControllerTest, SessionViewFollowsTheLiveController) {
  // The view is taken before any controller exists and reports no song. It looks up the live
  // controller at each call, so the same view works once one has been created.
  auto session = LevelController::Session();
  EXPECT_FALSE(session->currentSong().has_value());
  LevelController* lc = Create();
  lc->StartGame(GameMode::FreePlay, "a1", false);
  lc->gameDifficultMode = DifficultMode::hard;
  EXPECT_EQ(Id(session->currentSong()), "a1");
  EXPECT_EQ(session->difficulty(), DifficultMode::hard);
  EXPECT_FALSE(session->isStoryMode());
  EXPECT_FALSE(session->CanUnlockSong());
  // Calls that change something go through as well: the score ends up in the stored best and the
  // swap flag in the controller itself.
  session->AddScore(12);
  EXPECT_EQ(GameStatic::getHighScore("a1"), 12);
  EXPECT_EQ(Id(session->NextSong()), "a2");
  EXPECT_EQ(Id(session->PreviousSong()), "a1");
  session->SetSwapCharacter(true);
  EXPECT_TRUE(lc->isSwapCharacter);
}

namespace {

// The songs the free-play list offers beyond the shipped ones, as the catalogue answers.
class ServerSongs : public EmptySongCatalogue {
 public:
  // The list the player chooses from, which also gives the order in which free play moves on and
  // back.
  std::vector<Song> offered;
  // Songs that can be found by id but stand in no list, so they have no neighbours.
  std::vector<Song> known;
  const std::vector<Song>& PlayableSongs() override { return offered; }
  std::vector<Song> OfferedSongs() override { return offered; }
  // Looks through both lists, the offered songs first, and hands back a copy of the match.
  std::optional<Song> FindSong(std::string_view id) override {
    for (const auto* list : {&offered, &known})
      for (const Song& s : *list)
        if (s.id == id) return s;
    return std::nullopt;
  }
};

Song ServerSong(const std::string& id) {
  return Song(id, id, "Server " + id, "Singer", false, true, true, true);
}

}  // namespace

// web2 is last in the offered list a2, web1, web2, so it has a previous song but no next one. lost
// has neither. After ghost is refused, a2 is still played from the shipped list, between a1 and
// b1.
TEST_F(LevelControllerTest, FreePlayOfASongOnlyTheCatalogueKnows) {
  struct Case {
    const char* id;
    bool started;
    const char* current;
    const char* next;
    const char* previous;
  };
  const Case cases[] = {
      {"web2", true, "web2", "none", "web1"},  // along the list the player chose from
      {"lost", true, "lost", "none", "none"},  // found by id only: played alone
      {"ghost", false, "a2", "b1", "a1"},      // unknown: refused, the earlier song stays
  };
  for (const Case& c : cases) {
    LevelController* lc = Create();
    auto songs = std::make_shared<ServerSongs>();
    songs->offered = {lc->songData->listSong[1], ServerSong("web1"), ServerSong("web2")};
    songs->known = {ServerSong("lost")};
    lc->catalogue = songs;
    // Gives the controller an earlier song, so that a refusal has something to keep. The log
    // capture starts after it and sees only the start under test.
    ASSERT_TRUE(lc->StartGame(GameMode::FreePlay, "a2", false));
    vktest::LogCapture log;
    EXPECT_EQ(lc->StartGame(GameMode::FreePlay, c.id, false), c.started) << c.id;
    EXPECT_EQ(log.Contains(std::string("Can not find level id ") + c.id), !c.started) << c.id;
    EXPECT_EQ(Id(lc->GetCurrentSong()), c.current) << c.id;
    // The week panel keeps the shipped weeks whatever free play played.
    EXPECT_EQ(lc->GetWeekSong(1).size(), 2u) << c.id;
    EXPECT_EQ(lc->GetMaxWeek(), 3) << c.id;
    // NextSong may move the index, for ghost from 2 to 3, so it is put back before the previous
    // song is asked for.
    const int at = lc->currentSongId;
    EXPECT_EQ(Id(lc->NextSong()), c.next) << c.id;
    lc->currentSongId = at;
    EXPECT_EQ(Id(lc->PreviousSong()), c.previous) << c.id;
    // A story run afterwards plays the shipped weeks again.
    lc->currentWeek = 2;
    // Free play may have switched to other songs, but a story start has to return to the shipped
    // weeks, where week 2 begins with b1.
    ASSERT_TRUE(lc->StartGame(GameMode::StoryMode, "", false));
    EXPECT_EQ(Id(lc->GetCurrentSong()), "b1") << c.id;
    // The first living instance wins, so this one has to go at once or the next case's controller
    // would remove itself.
    engine::Object::DestroyImmediate(lc->gameObject());
  }
}
