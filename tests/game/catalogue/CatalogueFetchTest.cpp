// The start-up catalogue fetch: asked with the version the game already has, stored in one
// transaction, nothing stored for an unchanged catalogue, and a log line that says what
// failed when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "OnlineWorld.h"
#include "StoreCommits.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/GSRestAPI.h"
#include "game/catalogue/OnlineServices.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/core/GameUtils.h"

namespace fs = std::filesystem;

namespace {

// A save listener counts the saves of the preferences, which lets a test tell one transaction from
// many and from none.
class CatalogueFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(online.server().running()) << online.server().startError();
    GameConstants::ResetToDefaults();
    GSRestAPI::Instance.reset();
    GSHelper::ResetForTests();
    OnlineServices::Reset();
    saves = engine::PlayerPrefs::AddSaveListener([this](bool) { ++saveCount; });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to be gone before the fixture is destroyed; a
    // later save would otherwise count into a dead object.
    engine::PlayerPrefs::RemoveSaveListener(saves);
    OnlineServices::Reset();
    GameConstants::ResetToDefaults();
  }
  // The start-up fetch, as "Main" starts it, run to its end.
  void StartUpFetch() {
    OnlineServices::EnsureStarted();
    // The wait ends on any state but Fetching, so success and failure both stop it and each test
    // checks which one it got.
    ASSERT_TRUE(online.StepUntil(
        [] { return OnlineServices::catalogueState() != OnlineServices::CatalogueState::Fetching; },
        20));
  }
  fs::file_time_type Written(const char* name) {
    // This overload throws for a missing file, so a list that was not written fails the test and
    // cannot pass as unchanged.
    return fs::last_write_time(online.dataDir() + "/" + name + ".dat");
  }

  vktest::OnlineWorld online;
  // The handle from AddSaveListener, needed to remove the listener again.
  int saves = 0;
  // Saves since a test last set this to 0.
  int saveCount = 0;
};

TEST_F(CatalogueFetchTest, AnUnchangedCatalogueIsAskedSinceItsVersionAndStoresNothing) {
  EXPECT_EQ(GSHelper::KnownCatalogueVersion(), 0);
  {
    vktest::LogCapture log;
    StartUpFetch();
    EXPECT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Fetched);
    EXPECT_TRUE(log.Contains("new song count  : 3 new version 1"));
  }
  EXPECT_EQ(GSHelper::KnownCatalogueVersion(), 1);
  ASSERT_TRUE(GameStatic::getSongInfo("dj-may_dem-trang-bac").has_value());
  // File times are kept because a rewrite with the same content would not show in the content.
  const auto allWritten = Written(GameStatic::kListAllSongsFromServer);
  const auto newWritten = Written(GameStatic::kListNewSongsFromServer);

  // The next run asks since version 1: the server sends no song, and nothing is written.
  OnlineServices::Reset();
  // Counts the second fetch alone. The stored preferences are left as they are, so version 1 is
  // still known and is what the new run asks with.
  saveCount = 0;
  vktest::LogCapture log;
  StartUpFetch();
  EXPECT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Fetched);
  EXPECT_TRUE(log.Contains("new song count  : 0 new version 1"));
  EXPECT_EQ(saveCount, 0);
  EXPECT_EQ(Written(GameStatic::kListAllSongsFromServer), allWritten);
  EXPECT_EQ(Written(GameStatic::kListNewSongsFromServer), newWritten);
  EXPECT_TRUE(GameStatic::getSongInfo("dj-may_dem-trang-bac").has_value());
}

TEST_F(CatalogueFetchTest, ACatalogueIsStoredInOneTransaction) {
  std::string answer = R"({"new_version":7,"list_songs":[)";
  // The comma goes before each element except the first, so the text stays valid JSON.
  for (int i = 0; i < 40; ++i)
    answer += (i ? "," : "") + std::string(R"({"song_id":"s)") + std::to_string(i) +
              R"(","song_name":"Bài )" + std::to_string(i) + "\"}";
  answer += R"(],"list_all_song_ids":["s0","s1"],"list_new_song_ids":["s1"]})";
  saveCount = 0;
  EXPECT_TRUE(GSHelper::StoreCatalogue(answer));
  // Forty songs, two id lists and a version have to share one save; saving song by song would give
  // 40 or more.
  EXPECT_EQ(saveCount, 1);
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(GameStatic::getSongInfo("s" + std::to_string(i)).has_value()) << i;
  EXPECT_EQ(GSHelper::KnownCatalogueVersion(), 7);
  // The same answer again: nothing to write.
  saveCount = 0;
  // Nothing to write is still a success, so the answer is true although no save follows.
  EXPECT_TRUE(GSHelper::StoreCatalogue(answer));
  EXPECT_EQ(saveCount, 0);
}

TEST_F(CatalogueFetchTest, ABigCatalogueIsStoredOffTheFrameInOneTransaction) {
  auto update = std::make_shared<GSHelper::CatalogueUpdate>();
  // More than twice the number stored on the frame, so the songs cannot be handled as a small
  // catalogue.
  const int count = static_cast<int>(GSHelper::kSongsOnTheFrame * 2 + 500);
  for (int i = 0; i < count; ++i)
    update->songs.emplace_back("s" + std::to_string(i),
                               R"({"song_id":"s)" + std::to_string(i) + "\"}");
  // The update is filled by hand and not by ReadCatalogue, so the count has to be set to match the
  // songs.
  update->songCount = update->songs.size();
  update->newVersion = 9;
  update->allIds = std::vector<std::string>{"s0", "s1"};
  const std::string file = engine::PlayerPrefs::FilePath();
  // Commits are counted on the store's file, not through the save listener, so that a store split
  // into several commits shows even if it is announced once.
  const auto before = vktest::StoreCommits(file);
  // Empty while the routine runs. Afterwards it holds the reason for a failure, and an empty
  // string means the catalogue was stored.
  std::optional<std::string> result;
  RoutineStarter::StartRoutine(
      GSHelper::StoreCatalogueOffFrame(update, [&](const std::string& why) { result = why; }));
  ASSERT_TRUE(online.StepUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, "");
  // Songs and version together: a store cut off holds none of them, and is asked again whole.
  EXPECT_EQ(vktest::StoreCommits(file), before + 1);
  // Every 250th song is sampled from the first on. The last one is checked separately, as a stride
  // of 250 need not land on it.
  for (int i = 0; i < count; i += 250)
    EXPECT_TRUE(GameStatic::getSongInfo("s" + std::to_string(i)).has_value()) << i;
  EXPECT_TRUE(GameStatic::getSongInfo("s" + std::to_string(count - 1)).has_value());
  EXPECT_EQ(GSHelper::KnownCatalogueVersion(), 9);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("recent_add_new_songs"), 1);
  EXPECT_EQ(GameStatic::GetListAllSongsFromServer().value_or(std::vector<std::string>{}).size(),
            2u);
  // The same catalogue again writes nothing.
  result.reset();
  RoutineStarter::StartRoutine(
      GSHelper::StoreCatalogueOffFrame(update, [&](const std::string& why) { result = why; }));
  ASSERT_TRUE(online.StepUntil([&] { return result.has_value(); }));
  EXPECT_EQ(*result, "");
  // Still one commit above the start: the second run found nothing changed and committed nothing.
  EXPECT_EQ(vktest::StoreCommits(file), before + 1);
}

TEST_F(CatalogueFetchTest, LongIdListsAreWrittenOffTheFrameAndTheVersionOnlyAfterThem) {
  // The rows share one store and their order matters: the second expects the version 9 that the
  // first one left.
  struct Case {
    const char* name;
    bool listFileBlocked;  // a folder where the list's file goes: it cannot be written
    long long newVersion;
    const char* result;
    long long storedVersion;
    size_t storedIds;
  };
  // Here the id list is past the limit while there is a single song, so the length of the list is
  // what calls for work off the frame.
  const size_t ids = GSHelper::kSongsOnTheFrame + 500;
  const Case cases[] = {
      {"written", false, 9, "", 9, ids},
      {"not writable", true, 10, "the server lists could not be written", 9, 0},
  };
  const std::string listFile =
      online.dataDir() + "/" + GameStatic::kListAllSongsFromServer + ".dat";
  for (const Case& c : cases) {
    if (c.listFileBlocked) {
      // The list's file gives way to a folder of the same name. The child inside keeps it from
      // being empty, so a plain remove cannot clear it out of the way.
      fs::remove(listFile);
      fs::create_directories(listFile + "/x");
    }
    auto update = std::make_shared<GSHelper::CatalogueUpdate>();
    update->songs.emplace_back("s0", R"({"song_id":"s0"})");
    update->songCount = 1;
    update->newVersion = c.newVersion;
    update->allIds.emplace();
    for (size_t i = 0; i < ids; ++i) update->allIds->push_back("s" + std::to_string(i));
    std::optional<std::string> result;
    RoutineStarter::StartRoutine(
        GSHelper::StoreCatalogueOffFrame(update, [&](const std::string& why) { result = why; }));
    ASSERT_TRUE(online.StepUntil([&] { return result.has_value(); })) << c.name;
    EXPECT_EQ(*result, c.result) << c.name;
    // After the failed write the version stays 9, not 10, so the next fetch asks since 9 and is
    // sent the change again. A stored 10 would claim a list that is not there.
    EXPECT_EQ(GSHelper::KnownCatalogueVersion(), c.storedVersion) << c.name;
    EXPECT_EQ(GameStatic::GetListAllSongsFromServer().value_or(std::vector<std::string>{}).size(),
              c.storedIds)
        << c.name;
  }
}

TEST_F(CatalogueFetchTest, AnswersThatAreNoCatalogueSayWhy) {
  struct Case {
    const char* answer;
    const char* why;
  };
  // The brackets balance, so only the depth of 300 makes the reader refuse this. The string has to
  // outlive the table, which keeps its c_str().
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // The second answer is not JSON either, but it has to be told by the more exact reason, the
  // backend's own phrase.
  const Case cases[] = {
      {"", "an empty answer"},      {"<html>No have function</html>", "\"No have function\""},
      {"<html>", "not JSON"},       {deep.c_str(), "not JSON"},
      {"[1,2]", "not a catalogue"}, {R"({"list_songs":5})", "not a catalogue"},
  };
  for (const Case& c : cases) {
    const GSHelper::CatalogueUpdate update = GSHelper::ReadCatalogue(c.answer);
    EXPECT_NE(update.problem.find(c.why), std::string::npos)
        << c.answer << " gave \"" << update.problem << "\"";
    vktest::LogCapture log;
    // This overload returns the reason, empty when stored, while the one that takes the answer's
    // text returns a bool.
    EXPECT_FALSE(GSHelper::StoreCatalogue(update).empty());
    EXPECT_TRUE(log.Contains(c.why)) << c.answer;
  }
}

TEST_F(CatalogueFetchTest, EachFailureOfTheStartUpFetchIsToldForWhatItIs) {
  struct Case {
    const char* name;
    // Breaks one thing after the client is made and before the fetch starts.
    std::function<void(vktest::OnlineWorld&)> spoil;
    const char* said;
  };
  const Case cases[] = {
      {"refused credentials",
       [](vktest::OnlineWorld&) { GSRestAPI::Instance->credential_secret = "WrongWrongWrong"; },
       "sent no usable catalogue"},
      // Last: the server stays stopped.
      {"server gone", [](vktest::OnlineWorld& o) { o.server().Stop(); }, "is not reachable"},
  };
  for (const Case& c : cases) {
    OnlineServices::Reset();
    GSRestAPI::Instance.reset();
    // Made here and not left to the first request, because the first case changes the secret on
    // the existing instance.
    engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
    c.spoil(online);
    vktest::LogCapture log;
    StartUpFetch();
    EXPECT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Failed) << c.name;
    EXPECT_TRUE(log.Contains(c.said)) << c.name;
    // Exactly one line: a failure has to be told, and not told twice.
    EXPECT_EQ(log.Count("playing offline"), 1) << c.name;
  }
}

TEST_F(CatalogueFetchTest, AFullDiskIsToldAsSuch) {
  vktest::LogCapture log;
  {
    vktest::FullDisk full;
    StartUpFetch();
  }
  EXPECT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Failed);
  // The server answers in this test and it is the store that fails, so the log has to name the
  // store and must not blame the network.
  EXPECT_TRUE(log.Contains("could not be stored"));
  EXPECT_FALSE(log.Contains("not reachable"));
}

}  // namespace
