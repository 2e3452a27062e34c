/*
 * Drives a live GameStatic component through song lookups, unlocking, the unlock set-up, the
 * readiness routine behind PlaySong, sign-in and the store link. Create() hands the component the
 * fake catalogue and then activates it, and the unlock set-up runs within that activation, so
 * tests of its rules fill the store and the catalogue beforehand. Other tests change the catalogue
 * afterwards, which works because test and component share one object. Work that needs frames or
 * time happens only when the test advances the world with Step or RunFor.
 */
#include <map>

#include "GameStaticFixture.h"
#include "engine/core/Random.h"
#include "engine/platform/Browser.h"
#include "engine/platform/GameServices.h"
#include "engine/resources/Resources.h"
#include "game/core/AlphaLoading.h"

using gstest::GameStaticTest;
using gstest::StoredOnDisk;
using Ids = std::vector<std::string>;

namespace {

// Keeps the order of the songs, so comparing the result checks the order of a list as well as its
// content.
Ids IdsOf(const std::vector<Song>& songs) {
  Ids out;
  for (const auto& s : songs) out.push_back(s.id);
  return out;
}

// Sets the flag of the given ids and locks nothing, so a test that needs an exact set clears the
// store first.
void UnlockOnly(const Ids& ids) {
  for (const auto& id : ids) GameStatic::setSongStatus(id, 1);
}

// Records both calls in one vector, so a test sees their order as well as their arguments. It is a
// real component, which lets a test destroy it together with its object.
class UnlockScreen : public engine::Component, public ISongUnlockScreen {
 public:
  std::vector<std::string> calls;
  void SetUnlockSongID(const std::string& id) override { calls.push_back("id " + id); }
  void checkAndShowUnlockSong() override { calls.push_back("show"); }
};

}  // namespace

TEST_F(GameStaticTest, InstanceLifecycle) {
  GameStatic* gs = Create();
  EXPECT_EQ(GameStatic::ins.get(), gs);
  // Activation already publishes the instance, but isFirstTime and the launch counter change only
  // in the first step.
  EXPECT_FALSE(gs->isFirstTime);
  world.Step();
  EXPECT_TRUE(gs->isFirstTime);
  EXPECT_EQ(StoredOnDisk("number_time_play_game"), "1");
  engine::Object::DestroyImmediate(gs->gameObject());
  // Destroying the object empties ins. The launch count lives in the store, so the next component
  // carries on from 1 to 2.
  EXPECT_FALSE(GameStatic::ins);
  Create();
  world.Step();
  EXPECT_EQ(GameStatic::getNumberTimePlayGame(), 2);
}

// INT_MAX - 1 still goes up by one, and INT_MAX stays where it is. A negative count is treated as
// zero, so INT_MIN becomes 1.
TEST_F(GameStaticTest, TheLaunchCounterStopsAtTheTopInsteadOfWrapping) {
  struct Case {
    int stored;
    int after;
  };
  for (Case c : {Case{INT_MAX - 1, INT_MAX}, Case{INT_MAX, INT_MAX}, Case{INT_MIN, 1}}) {
    engine::PlayerPrefs::SetInt("number_time_play_game", c.stored);
    GameStatic* gs = Create();
    world.Step();
    EXPECT_EQ(GameStatic::getNumberTimePlayGame(), c.after) << c.stored;
    // Removed so that the next row's Create does not meet an earlier instance.
    engine::Object::DestroyImmediate(gs->gameObject());
  }
}

// In the table nullptr stands for no song. The list does not wrap around: s0 has no previous song
// and s3 has no next one. Ids are case-sensitive, so S1 finds nothing.
TEST_F(GameStaticTest, LookupsFollowThePlayableList) {
  Songs(4);
  GameStatic* gs = Create();
  struct Case {
    const char* id;
    const char* byId;
    const char* next;
    const char* previous;
  } cases[] = {
      {"s0", "s0", "s1", nullptr},       {"s2", "s2", "s3", "s1"},
      {"s3", "s3", nullptr, "s2"},       {"missing", nullptr, nullptr, nullptr},
      {"S1", nullptr, nullptr, nullptr},
  };
  // Both helpers map a missing song to "none", so an empty optional and a nullptr compare equal
  // and a failure prints readable text.
  auto id = [](const std::optional<Song>& s) { return s ? s->id : std::string("none"); };
  auto want = [](const char* s) { return std::string(s ? s : "none"); };
  for (const auto& c : cases) {
    EXPECT_EQ(id(gs->getSongByID(c.id)), want(c.byId)) << c.id;
    EXPECT_EQ(id(gs->getNextSong(c.id)), want(c.next)) << c.id;
    EXPECT_EQ(id(gs->getPreviousSong(c.id)), want(c.previous)) << c.id;
  }
  // With a repeated id the first one decides.
  catalogue->songs.push_back(gstest::MakeSong("s0"));
  // s0 now stands at positions 0 and 4. Counting from the last one would give no next song.
  EXPECT_EQ(id(gs->getNextSong("s0")), "s1");
}

// The result is the position just before the first locked song, held at 0 when the first song
// itself is locked. With s0 to s3 unlocked the first locked position is 4 and the result 3; with
// s2 missing it is 1. An empty list and a fully unlocked one both give 0.
TEST_F(GameStaticTest, FirstLockedSongPosition) {
  struct Case {
    int songs;
    Ids unlocked;
    int expected;
  } cases[] = {
      {6, {}, 0},                                    // first song locked
      {6, {"s0", "s1", "s2", "s3", "s4", "s5"}, 0},  // none locked
      {6, {"s0", "s1", "s2", "s3"}, 3},              // first locked at 4
      {6, {"s0", "s1", "s3"}, 1},                    // a gap counts
      {0, {}, 0},
  };
  GameStatic* gs = Create();
  for (const auto& c : cases) {
    // Deleting the flags locks every song again. The component made before the loop can stay,
    // because it reads the list and the flags at the time of the call.
    engine::PlayerPrefs::DeleteAll();
    Songs(c.songs);
    UnlockOnly(c.unlocked);
    EXPECT_EQ(gs->getFirstSongLock(), c.expected) << c.unlocked.size();
  }
}

TEST_F(GameStaticTest, LockedListsAndIdsToUnlock) {
  Songs(5);
  GameStatic* gs = Create();
  // The set-up inside Create can store flags of its own, so the store is wiped to leave exactly
  // those set next.
  engine::PlayerPrefs::DeleteAll();
  UnlockOnly({"s0", "s2"});
  EXPECT_EQ(IdsOf(gs->getListSongLocked()), (Ids{"s1", "s3", "s4"}));
  EXPECT_EQ(IdsOf(gs->getListSongUnLocked()), (Ids{"s0", "s2"}));

  // The ids come back in list order, skipping unlocked songs and the excepted one, up to the given
  // count. Fewer may be left: with s4 excepted, asking for 5 gives just s1 and s3. An excepted id
  // that matches no song excludes nothing.
  struct Case {
    const char* except;
    int count;
    Ids ids;
  } cases[] = {
      {"s0", 1, {"s1"}},       {"s1", 1, {"s3"}},   {"s1", 2, {"s3", "s4"}},
      {"s4", 5, {"s1", "s3"}}, {"none", 1, {"s1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gs->getListSongIDToUnlock(c.except, c.count), c.ids) << c.except << c.count;
  // These add to s0 and s2, so all five songs are now open.
  UnlockOnly({"s1", "s3", "s4"});
  EXPECT_EQ(gs->getListSongIDToUnlock("s0", 1), Ids{});
  // Nothing is unlocked by asking.
  UnlockOnly({});
  // With the store cleared s1 is locked again and is the first id the next call would return, so a
  // flag set by mistake would show on it.
  engine::PlayerPrefs::DeleteAll();
  gs->getListSongIDToUnlock("s0", 3);
  EXPECT_FALSE(GameStatic::isSongUnlock("s1"));
}

TEST_F(GameStaticTest, UnlockSongRecordsAndTellsTheScreen) {
  Songs(3);
  GameStatic* gs = Create();
  auto* screen = engine::GameObject::Create("MainUI")->AddComponent<UnlockScreen>();
  gs->mainUI = screen;
  // Both baselines are taken after Create, so what the set-up did there is not credited to
  // UnlockSong.
  int reloadsBefore = catalogue->reloads;
  int totalBefore = GameStatic::getTotalNumberSongUnlock();

  gs->UnlockSong("s2", true);
  EXPECT_TRUE(GameStatic::isSongUnlock("s2"));
  EXPECT_EQ(GameStatic::getListLastSongsUnlock().back(), "s2");
  EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), totalBefore + 1);
  // The id must reach the screen before it is told to show. The second argument of UnlockSong
  // decides only about showing; the id is passed on with false as well.
  EXPECT_EQ(screen->calls, (Ids{"id s2", "show"}));
  EXPECT_EQ(catalogue->reloads, reloadsBefore + 1);

  gs->UnlockSong("s1", false);
  EXPECT_EQ(screen->calls, (Ids{"id s2", "show", "id s1"}));
  // A destroyed screen is simply skipped.
  engine::Object::DestroyImmediate(screen->gameObject());
  // mainUI was set to a screen that no longer exists. The unlock must still be recorded, without a
  // call to that screen.
  gs->UnlockSong("s0", true);
  EXPECT_TRUE(GameStatic::isSongUnlock("s0"));
}

// With s0 open the locked songs are s1, s2 and s3, and the draw leaves out the last of them while
// more than one is locked. Fixed seeds keep the 20 draws repeatable.
TEST_F(GameStaticTest, RandomUnlockNeverDrawsTheLastLockedSong) {
  Songs(4);
  GameStatic* gs = Create();
  std::map<std::string, int> drawn;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    engine::PlayerPrefs::DeleteAll();
    UnlockOnly({"s0"});
    engine::Random::InitState(seed);
    gs->unlockRandomSong(false);
    Ids now = IdsOf(gs->getListSongUnLocked());
    // Guards now[1] below. s0 comes first in list order, so the second entry is the song just
    // drawn.
    ASSERT_EQ(now.size(), 2u);
    drawn[now[1]]++;
  }
  EXPECT_EQ(drawn.count("s3"), 0u);
  EXPECT_GT(drawn["s1"], 0);
  EXPECT_GT(drawn["s2"], 0);

  // Exactly one locked song: that one; none: nothing changes.
  engine::PlayerPrefs::DeleteAll();
  UnlockOnly({"s0", "s1", "s2"});
  // s3 is the only locked song left, so here the last one is drawn after all. The second call
  // finds none and must not raise the total.
  gs->unlockRandomSong(false);
  EXPECT_TRUE(GameStatic::isSongUnlock("s3"));
  int total = GameStatic::getTotalNumberSongUnlock();
  gs->unlockRandomSong(false);
  EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), total);
}

// The set-up walks the list in order and opens a song that is unlocked already, open by default,
// or has enough stars or watched ads. Enough means 1 while no song is counted yet and 3
// afterwards. In the row with three stars on s2, s0 is counted first, s2 reaches 3 and opens, and
// s3 opens along with it.
TEST_F(GameStaticTest, UnlockSetUpRules) {
  struct Case {
    const char* what;
    std::map<std::string, int> stars, ads;
    Ids alreadyUnlocked;
    Ids expected;
    // Rows that leave this out have s0 open, which raises the need from 1 to 3 for the songs after
    // it. Rows that pass an empty list keep the need at 1 up to the song under test.
    Ids defaults = {"s0"};
  } cases[] = {
      {"fresh install: only the default song", {}, {}, {}, {"s0"}},
      {"three stars open the song and the next one", {{"s2", 3}}, {}, {}, {"s0", "s2", "s3"}},
      {"one watched ad opens a song while none is counted", {}, {{"s4", 1}}, {}, {"s4"}, {}},
      {"one watched ad is not enough once one is counted", {}, {{"s4", 1}}, {}, {"s0"}},
      {"enough watched ads for the running count", {}, {{"s4", 3}}, {}, {"s0", "s4"}},
      {"earlier unlocks are kept", {}, {}, {"s1"}, {"s0", "s1"}},
      {"two stars are not enough once one is counted", {{"s5", 2}}, {}, {}, {"s0"}},
      {"one star opens a song while none is counted", {{"s5", 1}}, {}, {}, {"s5"}, {}},
  };
  for (const auto& c : cases) {
    // This also removes the stored set-up version. With 16 left in place, the next Create would
    // skip the rules.
    engine::PlayerPrefs::DeleteAll();
    Songs(6);
    catalogue->defaultUnlocked = {c.defaults.begin(), c.defaults.end()};
    for (auto& [id, n] : c.stars) engine::PlayerPrefs::SetInt("high_score_star_" + id, n);
    for (auto& [id, n] : c.ads) engine::PlayerPrefs::SetInt("ads_song_" + id, n);
    UnlockOnly(c.alreadyUnlocked);
    // Stars, ads and flags must be stored by now, because the set-up reads them during activation.
    GameStatic* gs = Create();
    EXPECT_EQ(IdsOf(gs->getListSongUnLocked()), c.expected) << c.what;
    EXPECT_EQ(StoredOnDisk("setup_song_data_version"), "16") << c.what;
    // Songs opened by the set-up count neither in the total nor as recent unlocks; UnlockSong is
    // what records those.
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 0) << c.what;
    EXPECT_TRUE(GameStatic::getListLastSongsUnlock().empty()) << c.what;
    engine::Object::DestroyImmediate(gs->gameObject());
  }
}

TEST_F(GameStaticTest, UnlockSetUpRunsOnceAndAgainAfterAnUnfinishedPass) {
  Songs(3);
  catalogue->defaultUnlocked = {"s0"};

  // No song data: nothing done, nothing stored, so the next start tries again.
  {
    vktest::LogCapture log;
    GameStatic* gs = Create(/*withSongData=*/false);
    EXPECT_TRUE(log.Contains("Song Data is null"));
    EXPECT_FALSE(GameStatic::isSetupStatusListSong(16));
    EXPECT_FALSE(GameStatic::isSongUnlock("s0"));
    engine::Object::DestroyImmediate(gs->gameObject());
  }
  // The version is written only after the whole pass.
  std::vector<int> versionSeen;
  // The catalogue is asked about defaults in the middle of the pass, so this hook sees the version
  // as it stands while songs are still being handled.
  catalogue->onAsk = [&] {
    versionSeen.push_back(engine::PlayerPrefs::GetInt("setup_song_data_version", 0));
  };
  GameStatic* gs = Create();
  // Three songs mean three questions, each still seeing 0. A pass that is cut short therefore
  // leaves no version behind and is repeated at the next start.
  EXPECT_EQ(versionSeen, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(GameStatic::isSongUnlock("s0"));
  EXPECT_EQ(StoredOnDisk("setup_song_data_version"), "16");
  engine::Object::DestroyImmediate(gs->gameObject());

  // Once done, a later creation changes nothing even when the rules would.
  versionSeen.clear();
  // If the rules ran again, three stars on s1 would open s1 and also s2. That s2 stays locked and
  // the hook stays silent shows the pass was skipped.
  engine::PlayerPrefs::SetInt("high_score_star_s1", 3);
  Create();
  EXPECT_TRUE(versionSeen.empty());
  EXPECT_FALSE(GameStatic::isSongUnlock("s2"));
}

// An empty list is handled like missing song data, so songs that appear later still get the rules
// at another start.
TEST_F(GameStaticTest, UnlockSetUpWithAnEmptyListIsNotMarkedDone) {
  catalogue->songs.clear();
  vktest::LogCapture log;
  Create();
  EXPECT_TRUE(log.Contains("Song Data is null"));
  EXPECT_FALSE(GameStatic::isSetupStatusListSong(16));
}

TEST_F(GameStaticTest, SongDataAndAudioChecks) {
  Songs(2);
  GameStatic* gs = Create();
  // A song has data if it is built in or its chart was downloaded; either is enough. Being built
  // in says nothing about audio, so s0 has no audio file while s1, with downloaded music, does.
  catalogue->builtIn = {"s0"};
  catalogue->downloadedCharts = {"s1"};
  catalogue->downloadedMusic = {"s1"};
  EXPECT_TRUE(gs->hasSongData("s0"));
  EXPECT_TRUE(gs->hasSongData("s1"));
  EXPECT_FALSE(gs->hasSongData("other"));
  EXPECT_FALSE(gs->HasSongAudioFile(catalogue->songs[0]));
  EXPECT_TRUE(gs->HasSongAudioFile(catalogue->songs[1]));
}

namespace {
class Overlay : public AlphaLoading {};
}  // namespace

TEST_F(GameStaticTest, ReadinessRoutineOutcomes) {
  // PlaySong puts up the loading overlay from this template, so one has to be registered first; an
  // object with a bare AlphaLoading is enough.
  engine::Resources::RegisterTemplate(AlphaLoading::kTemplate, [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("AlphaLoadingCanvas", parent);
    go->AddComponent<AlphaLoading>();
    return go;
  });
  // A song is ready when its chart is there, or it declares no chart data, and when its music is
  // downloaded or packaged or the song is online. Packaged music is accepted even though the log
  // line says isSongAudioReady :: False.
  struct Case {
    const char* what;
    bool hasSongData, chart, online, downloaded, packaged;
    bool ready;
    const char* logLine;
  } cases[] = {
      {"all files present", true, true, false, true, false, true,
       "isSongDataReady :: True -- isSongAudioReady :: True"},
      {"packaged music only", true, true, false, false, true, true, "isSongAudioReady :: False"},
      {"online song needs no music file", true, true, true, false, false, true,
       "isSongAudioReady :: True"},
      {"song without chart data", false, false, false, true, false, true,
       "isSongDataReady :: True"},
      {"no music anywhere", true, true, false, false, false, false,
       "www :: error :: no music file for s0"},
      {"chart missing", true, false, false, true, false, false, "has no chart data after 15 s"},
  };
  GameStatic* gs = Create();
  for (const auto& c : cases) {
    Song song = gstest::MakeSong("s0");
    song.hasSongData = c.hasSongData;
    song.IsOnline = c.online;
    catalogue->charts = c.chart ? std::set<std::string>{"s0"} : std::set<std::string>{};
    catalogue->downloadedMusic =
        c.downloaded ? std::set<std::string>{"s0"} : std::set<std::string>{};
    catalogue->packagedMusic = c.packaged ? std::set<std::string>{"s0"} : std::set<std::string>{};
    vktest::LogCapture log;
    int calls = 0, toasts = 0;
    gs->toast = [&](const std::string&) { ++toasts; };
    gs->PlaySong(song, [&] { ++calls; });
    ASSERT_TRUE(AlphaLoading::HasInstance()) << c.what;
    // Longer than the 15 s limit, so the row without a chart also reaches its end. No fetch answer
    // is set, which leaves that row nothing to do but wait.
    world.RunFor(20);
    EXPECT_EQ(calls, c.ready ? 1 : 0) << c.what;
    EXPECT_EQ(toasts, c.ready ? 0 : 1) << c.what << ": the player is told";
    EXPECT_TRUE(log.Contains(c.logLine)) << c.what;
    // The overlay is ended in both outcomes.
    EXPECT_FALSE(AlphaLoading::HasInstance()) << c.what;
  }
}

TEST_F(GameStaticTest, ReadinessFetchesAMissingChartFromTheBackend) {
  engine::Resources::RegisterTemplate(AlphaLoading::kTemplate, [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("AlphaLoadingCanvas", parent);
    go->AddComponent<AlphaLoading>();
    return go;
  });
  GameStatic* gs = Create();
  Song song = gstest::MakeSong("s0");
  catalogue->downloadedMusic = {"s0"};
  // A refusal must end the request at once instead of waiting out the limit, and a success must
  // lead on to the callback. The fake answers before FetchSongData returns, so the routine has to
  // cope with an immediate reply.
  for (bool answer : {false, true}) {
    catalogue->charts.clear();
    catalogue->fetchAnswer = answer;
    vktest::LogCapture log;
    int calls = 0;
    gs->PlaySong(song, [&] { ++calls; });
    world.RunFor(1.5);  // well before the 15 s limit
    EXPECT_EQ(calls, answer ? 1 : 0) << answer;
    EXPECT_EQ(log.Contains("could not be fetched"), !answer) << answer;
    EXPECT_FALSE(AlphaLoading::HasInstance()) << answer;
  }
  // One fetch for each request: a refusal is not tried again.
  EXPECT_EQ(catalogue->fetches, 2);
}

TEST_F(GameStaticTest, ReadinessWaitsForAChartThatArrives) {
  engine::Resources::RegisterTemplate(AlphaLoading::kTemplate, [](engine::Transform* parent) {
    auto* go = engine::GameObject::Create("AlphaLoadingCanvas", parent);
    go->AddComponent<AlphaLoading>();
    return go;
  });
  GameStatic* gs = Create();
  Song song = gstest::MakeSong("s0");
  catalogue->downloadedMusic = {"s0"};
  int calls = 0;
  gs->PlaySong(song, [&] { ++calls; });
  // Within the limit a missing chart means neither success nor failure, so the overlay stays up.
  world.RunFor(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(AlphaLoading::HasInstance());
  // Nothing notifies the component; it must notice the chart by asking the catalogue again, here
  // within a second.
  catalogue->charts = {"s0"};
  world.RunFor(1);
  EXPECT_EQ(calls, 1);

  // A second request while the first still waits replaces it.
  catalogue->charts.clear();
  int first = 0, second = 0;
  gs->PlaySong(song, [&] { ++first; });
  world.RunFor(1);
  gs->PlaySong(song, [&] { ++second; });
  catalogue->charts = {"s0"};
  world.RunFor(1);
  // The replaced request must stay silent even though the chart it waited for arrived, or both
  // callbacks would run.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

namespace {
// Answers inside Authenticate, so the connection flag can be checked right after the call, and
// counts how often it was asked.
struct ScriptedServices : engine::GameServices {
  bool answer = true;
  int asked = 0;
  void Authenticate(AuthCallback done) override {
    ++asked;
    done(answer);
  }
  bool IsAuthenticated() const override { return answer; }
  std::string PlayerName() const override { return "p"; }
};
}  // namespace

TEST_F(GameStaticTest, GameServicesSignIn) {
  auto owned = std::make_unique<ScriptedServices>();
  // SetInstance takes ownership, so this plain pointer is kept to change the answer later. It is
  // valid only until the instance is replaced at the end.
  ScriptedServices* services = owned.get();
  engine::GameServices::SetInstance(std::move(owned));
  vktest::LogCapture log;
  services->answer = false;
  GameStatic::ConnectToGooglePlayService();
  EXPECT_FALSE(GameStatic::IsConnectedGooglePlayService);
  EXPECT_TRUE(log.Contains("Connected to google play service :: False"));
  services->answer = true;
  GameStatic::ConnectToGooglePlayService();
  EXPECT_TRUE(GameStatic::IsConnectedGooglePlayService);
  EXPECT_TRUE(log.Contains("Connected to google play service :: True"));
  GameStatic::ConnectToGooglePlayService();
  // Three calls but two questions: once connected, a further call does not ask again.
  EXPECT_EQ(services->asked, 2);
  // The instance is shared by the whole program, so it is removed to keep later tests from meeting
  // this script.
  engine::GameServices::SetInstance(nullptr);
}

TEST_F(GameStaticTest, OpenStoreUsesOnlyWebLinks) {
  Ids opened;
  // Records the link instead of opening a browser. It refers to the local vector, so it must be
  // unset before the test returns.
  engine::Browser::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {
      {"", false},
      {"https://store.example/apps/details?id=vk", true},
      {"market://details?id=vk", false},
  };
  for (const auto& c : cases) {
    GameConstants::storeLink = c.link;
    opened.clear();
    // The link is read at the time of the call. The https address is passed on, while an empty
    // link and one with the market scheme never reach the opener.
    GameStatic::openStore();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
  }
  engine::Browser::SetOpener(nullptr);
}
