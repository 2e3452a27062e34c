// The backend requests against our backend program: the catalogue, a song's data,
// banner lists, and the ways an answer can be unusable.
#include <gtest/gtest.h>

#include <filesystem>

#include "OnlineWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/json/Json.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/GSRestAPI.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/catalogue/ListSongController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/SongData.h"

namespace {

// Ids the test backend serves. Order matters for the first one, which the catalogue test expects
// at the front of the server's full list.
const char* kServerSongs[] = {"ca-si-linh_canh-dieu-bay", "ban-nhac-gio_song-vo-bo",
                              "dj-may_dem-trang-bac"};

// Each test gets its own world and backend, since gtest builds a new fixture object for every
// test. The constants, the catalogue and the REST client are global, so they have to be reset by
// hand.
class BackendRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so a server that did not start is told once,
    // with its reason, and not as a row of failed requests.
    ASSERT_TRUE(online.server().running()) << online.server().startError();
    GameConstants::ResetToDefaults();
    ListSongController::ResetCatalogue();
    engine::Paths::SetContentPath(VK_BINARY_DIR "/content");
    // With no client here the next request makes a new one, so a stage, timeout or secret changed
    // by one test does not reach the next.
    GSRestAPI::Instance.reset();
    GSHelper::ResetForTests();
  }
  void TearDown() override {
    ListSongController::ResetCatalogue();
    GameConstants::ResetToDefaults();
  }
  // Runs a bool request to its answer.
  std::optional<bool> Answer(const std::function<void(std::function<void(bool)>)>& send,
                             double seconds = 10) {
    // Stays empty until the callback runs, which lets a caller tell three ends apart: true, false,
    // and no answer within the given seconds.
    std::optional<bool> out;
    send([&](bool ok) { out = ok; });
    online.StepUntil([&] { return out.has_value(); }, seconds);
    return out;
  }
  vktest::OnlineWorld online;
};

TEST_F(BackendRequestsTest, RequestBodiesKeepTheBackendsMemberOrder) {
  // Compared as text, because two parsed objects could be equal with their members in a different
  // order.
  EXPECT_EQ(GSHelper::SongDataBody("abc"), R"({"get_song_data":true,"song_id":"abc"})");
  // The version comes first and the id second: (3, 7) gives version 3 and id 7. The fetches below
  // that pass (0, 0) ask from version 0.
  EXPECT_EQ(GSHelper::AllSongDataBody(3, 7), R"({"get_all_song_data":true,"version":3,"id":7})");
  EXPECT_EQ(GSHelper::BannerBody("g.Android", "home"),
            R"({"get_banner_ads":true,"gameId":"g.Android","adsId":"home"})");
}

TEST_F(BackendRequestsTest, CatalogueFetchStoresSongsAndListsAndTheMergedListShowsThem) {
  // The first request finds no client: it makes one and is sent all the same.
  auto ok = Answer([](auto cb) { GSHelper::Instance()->RQGetAllSongData(0, 0, cb); });
  // Asserted before the value is read: a fatal failure leaves the test here, so an empty optional
  // is not dereferenced.
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(*ok);
  ASSERT_TRUE(GSRestAPI::Instance);
  for (const char* id : kServerSongs) {
    auto info = GameStatic::getSongInfo(id);
    ASSERT_TRUE(info.has_value()) << id;
    // The record has to name the id it was looked up by, which catches a record filed under
    // another song's key.
    EXPECT_EQ((*info)["song_id"].String(), id);
    EXPECT_TRUE((*info)["has_song_data"].Bool());
  }
  auto all = GameStatic::GetListAllSongsFromServer();
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->front(), kServerSongs[0]);
  auto fresh = GameStatic::GetListNewSongsFromServer();
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(fresh->size(), 3u);

  // The built-in songs come in here; the merged list joins them with the server songs the fetch
  // has stored.
  ListSongController::StartCatalogue(std::make_shared<SongData>(SongData::LoadFromContent()));
  const auto& merged = ListSongController::listSongsFromData2();
  int found = 0;
  for (const Song& s : merged)
    for (const char* id : kServerSongs)
      if (s.id == id) {
        // The whole merged list is walked without stopping at a match, so one missing song leaves
        // the count at 2 and one listed twice brings it to 4.
        ++found;
        EXPECT_FALSE(s.songName.empty()) << id;
        EXPECT_TRUE(s.hasSongData) << id;
      }
  EXPECT_EQ(found, 3);
  EXPECT_GT(merged.size(), 3u);  // the built-in songs follow
  EXPECT_EQ(ListSongController::newSongIds().size(), 3u);
}

TEST_F(BackendRequestsTest, SongDataIsStoredOnlyWhenTheAnswerIsAUsableDocument) {
  auto ok =
      Answer([](auto cb) { GSHelper::Instance()->RQGetSongData("dj-may_dem-trang-bac", cb); });
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(*ok);
  // The answer lands in the data folder under the song id with .json added; the failure cases
  // below look for the same name.
  const std::string stored = ImageDownloader::loadText("dj-may_dem-trang-bac.json");
  EXPECT_TRUE(engine::Json::Parse(stored).IsObject());

  // The id picks how the test backend misbehaves. The reason is printed on failure, and it also
  // selects the path-like rows in the loop, so the wording of those two rows has to stay equal to
  // the text compared there.
  struct Case {
    const char* id;
    const char* why;
  };
  const Case failures[] = {
      {"fault-500", "an error page"},
      {"fault-500json", "an error status with a JSON body"},
      {"fault-slow", "no answer in time"},
      {"fault-truncated", "a body cut off"},
      {"fault-big", "a body over the cap"},
      {"fault-chunked", "a body in chunks past the cap"},
      {"fault-nofunction", "\"No have function\""},
      {"no-such-song", "a 404"},
      {"../config", "a path-like id"},
      {"a/b", "a path-like id"},
  };
  ASSERT_TRUE(GSRestAPI::Instance);
  // Short enough that the slow answer ends as a timeout well inside the 10 seconds Answer waits.
  // With a timeout longer than that wait, the case would end with no answer at all instead of
  // false.
  GSRestAPI::Instance->timeoutSeconds = 1.0;
  for (const Case& c : failures) {
    vktest::LogCapture log;
    auto result = Answer([&](auto cb) { GSHelper::Instance()->RQGetSongData(c.id, cb); });
    // A path-like id never leaves the game.
    if (std::string(c.why) == "a path-like id") {
      EXPECT_TRUE(log.Contains("refused song id")) << c.id;
    }
    ASSERT_TRUE(result.has_value()) << c.why << ": no answer";
    EXPECT_FALSE(*result) << c.why;
    // For "../config" this path is config.json one folder above the data folder, where an
    // unchecked id would have put the file.
    EXPECT_FALSE(std::filesystem::exists(online.dataDir() + "/" + c.id + ".json")) << c.why;
  }
  // Nothing half-written anywhere in the data folder.
  for (const auto& e : std::filesystem::directory_iterator(online.dataDir()))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(BackendRequestsTest, EitherStageAddressesTheBackendByKeyAndStage) {
  // No callback is passed, so nothing waits for this answer and it may still be under way when the
  // requests below are sent.
  GSHelper::Instance()->RQGetAllSongData(0, 0, nullptr);  // makes the client
  ASSERT_TRUE(GSRestAPI::Instance);
  const std::string host = "localhost:" + std::to_string(online.server().port());
  for (auto stage : {GSRestAPI::Stage::PREVIEW, GSRestAPI::Stage::LIVE}) {
    // The stage is changed on a client that already exists, and the address has to follow it, so
    // the address cannot be worked out once and kept.
    GSRestAPI::Instance->stage = stage;
    const std::string name = GSRestAPI::StageName(stage);
    // The key stands both in the host name and in the path, the stage only in the host name. The
    // two rounds therefore differ in that one label.
    EXPECT_EQ(GSRestAPI::Instance->CallbackUrl(),
              std::string("https://") + vktest::TestBackend::kApiKey + "." + name + "." + host +
                  "/callback/" + vktest::TestBackend::kApiKey + "/" +
                  vktest::TestBackend::kCredential + "/" + vktest::TestBackend::kSecret);
    // The address is used as well as compared: the backend has to answer under either host name.
    auto ok = Answer([](auto cb) { GSHelper::Instance()->RQGetAllSongData(0, 0, cb); });
    EXPECT_TRUE(ok.value_or(false)) << name;
  }
}

TEST_F(BackendRequestsTest, WrongSecretOrNoBackupServerGiveNothing) {
  GSHelper::Instance()->RQGetAllSongData(0, 0, nullptr);  // makes the client
  ASSERT_TRUE(GSRestAPI::Instance);
  // Only the secret is changed; the key and the credential still match, so the refusal rests on
  // the secret alone.
  GSRestAPI::Instance->credential_secret = "WrongWrongWrong";
  auto ok = Answer([](auto cb) { GSHelper::Instance()->RQGetAllSongData(0, 0, cb); });
  online.StepFor(0.3);
  ASSERT_TRUE(ok.has_value());
  EXPECT_FALSE(*ok);

  // No backup server configured (a plain-http one is refused when the config is read).
  GameConstants::useBackupServer = 1;
  GSRestAPI::Instance->backupServerUrl = "";
  // The outer optional tells whether the callback ran, the inner one is what it delivered. A
  // request that ends without a list is a set outer value holding an empty inner one, which is not
  // the same as silence.
  std::optional<std::optional<BannerDataList>> banner;
  GSHelper::Instance()->RQGetAdsData("vn.vellumkeys.Android", "home",
                                     [&](std::optional<BannerDataList> l) { banner = l; });
  online.StepUntil([&] { return banner.has_value(); });
  ASSERT_TRUE(banner.has_value());
  EXPECT_FALSE(banner->has_value());
}

TEST_F(BackendRequestsTest, BannerListFromBackendOrBackupStore) {
  struct Case {
    int useBackup;
    const char* slot;
    bool expectList;
  };
  // The "home" slot has to give the same list from either source. The last row asks for a slot
  // without banners: the callback must still run, with no list.
  const Case cases[] = {{0, "home", true}, {1, "home", true}, {0, "nowhere", false}};
  for (const Case& c : cases) {
    GameConstants::useBackupServer = c.useBackup;
    std::optional<std::optional<BannerDataList>> got;
    GSHelper::Instance()->RQGetAdsData("vn.vellumkeys.Android", c.slot,
                                       [&](std::optional<BannerDataList> l) { got = l; });
    online.StepUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got.has_value()) << c.slot;
    ASSERT_EQ(got->has_value(), c.expectList) << c.slot << " backup " << c.useBackup;
    if (c.expectList) {
      // Fatal, because the next lines index the list.
      ASSERT_EQ((*got)->list.size(), 2u);
      EXPECT_EQ((*got)->list[0].adsId, "home");
      EXPECT_EQ((*got)->list[0].imageUrl, "banner-home.png");
    }
    // The client's flag has to follow the constant at each request. The rows run 0, 1, 0 with no
    // reset between them, so it is seen going on and off again.
    EXPECT_EQ(GSRestAPI::Instance->isUseBackupServer, c.useBackup > 0);
  }
}

TEST_F(BackendRequestsTest, OnlySongsNotDescribedBeforeCountAsNew) {
  // The steps run in order on one store, so each answer is judged against the songs the earlier
  // ones left there.
  struct Step {
    const char* answer;
    bool fresh;
    const char* why;
  };
  // Only an id without a stored record counts as new. Step two brings web-a with another name and
  // stays quiet; step four brings web-a again beside web-b, and web-b alone sets the flag.
  const Step steps[] = {
      {R"({"list_songs":[{"song_id":"web-a"}],"list_all_song_ids":["web-a"]})", true,
       "the first song ever described"},
      {R"({"list_songs":[{"song_id":"web-a","song_name":"B"}],"list_all_song_ids":["web-a"]})",
       false, "the same song described again"},
      {R"({"list_songs":[],"list_all_song_ids":["web-a"]})", false, "no song in the answer"},
      {R"({"list_songs":[{"song_id":"web-a"},{"song_id":"web-b"}],)"
       R"("list_all_song_ids":["web-a","web-b"]})",
       true, "one song more"},
  };
  ListSongController::StartCatalogue(std::make_shared<SongData>(SongData::LoadFromContent()));
  for (const Step& step : steps) {
    // Without this the 1 left by the first step would make the second look as if it had brought a
    // new song.
    engine::PlayerPrefs::DeleteKey("recent_add_new_songs");
    ASSERT_TRUE(GSHelper::StoreCatalogue(step.answer)) << step.why;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("recent_add_new_songs", 0) == 1, step.fresh) << step.why;
    // Whatever it brought, the merged list is built from it on its next use.
    const auto& merged = ListSongController::listSongsFromData2();
    ASSERT_FALSE(merged.empty()) << step.why;
    // Server songs stand ahead of the built-in ones. This holds after step three too, whose answer
    // lists web-a but describes no song: the record stored earlier is enough.
    EXPECT_EQ(merged.front().id, "web-a") << step.why;
  }
  // Known only from the server, found by id all the same.
  EXPECT_TRUE(ListSongController::getSongByID("web-b").has_value());
}

TEST_F(BackendRequestsTest, CatalogueElementsWithoutASafeIdAreSkipped) {
  // One usable element among four: the others are a path-like id, an object without an id and a
  // bare number. The id list holds one bad entry as well. None of them may cost the good song its
  // place.
  const std::string answer =
      R"({"new_version":2,"list_songs":[{"song_id":"good-one","song_name":"A"},)"
      R"({"song_id":"../../evil"},{"song_name":"no id"},7],"list_all_song_ids":["good-one","bad,id"]})";
  EXPECT_TRUE(GSHelper::StoreCatalogue(answer));
  EXPECT_TRUE(GameStatic::getSongInfo("good-one").has_value());
  EXPECT_FALSE(GameStatic::getSongInfo("../../evil").has_value());
  // The object without a song_id must not end up stored under an empty id.
  EXPECT_FALSE(GameStatic::getSongInfo("").has_value());
  EXPECT_EQ(GameStatic::GetListAllSongsFromServer().value_or(std::vector<std::string>{}),
            std::vector<std::string>{"good-one"});
  // Unlike a bad element inside a catalogue, an answer whose top level is not an object is refused
  // whole.
  EXPECT_FALSE(GSHelper::StoreCatalogue("[1,2]"));
  EXPECT_FALSE(GSHelper::StoreCatalogue("<html>"));
}

TEST_F(BackendRequestsTest, ServerAnswersAreLoggedBySizeAndKindNeverWhole) {
  const std::string big =
      R"({"list":[{"gameId":"g","adsId":"home","text":")" + std::string(100000, 'x') + "\"}]}";
  EXPECT_EQ(GSHelper::DescribeAnswer(big), std::to_string(big.size()) + " bytes, a JSON object");
  // The leading space counts towards the size, 4 bytes for " [1]", but is passed over when the
  // kind is told.
  EXPECT_EQ(GSHelper::DescribeAnswer(" [1]"), "4 bytes, a JSON array");
  EXPECT_EQ(GSHelper::DescribeAnswer("No have function"), "16 bytes, text");
  EXPECT_EQ(GSHelper::DescribeAnswer(""), "0 bytes, empty");
  // The whole catalogue fetched from the server leaves only its size in the log.
  vktest::LogCapture log;
  auto ok = Answer([](auto cb) { GSHelper::Instance()->RQGetAllSongData(0, 0, cb); });
  ASSERT_TRUE(ok.value_or(false));
  EXPECT_TRUE(log.Contains("ALL SONG DATA DOWNLOAD respons : "));
  EXPECT_TRUE(log.Contains("bytes, a JSON object"));
  for (const std::string& line : log.lines()) {
    // Two nets: the member name catches the answer printed as it came, and the length limit
    // catches it in any other form. Failure messages are cut to 200 characters so that they do not
    // print the answer themselves.
    EXPECT_EQ(line.find("\"list_songs\""), std::string::npos) << line.substr(0, 200);
    EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
  }
}

}  // namespace
