// The free-play list against our backend on loopback: the server's songs in its order in the
// All tab, in the online and new tabs, and a song only the server lists fetched from its cell
// (with the cell's download bar), played on its own stage and named in the HUD and the result;
// with the server stopped the same tap says so and starts nothing, and a cached song still plays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RoadFixture.h"
#include "TestBackend.h"
#include "engine/core/World.h"
#include "engine/net/Web.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/SongUI.h"
#include "game/catalogue/StringUtils.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/ui/GameResult.h"
#include "game/ui/Toast.h"

namespace {

using Ids = std::vector<std::string>;

// The test catalogue's songs, in the order the server lists them (before the built-in ones).
const Ids kServerSongs = {"ca-si-linh_canh-dieu-bay", "ban-nhac-gio_song-vo-bo",
                          "dj-may_dem-trang-bac"};

class ServerSongRoadTest : public menutest::RoadFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.startError();
    // A run of its own: nothing fetched or listed by an earlier test in this process.
    OnlineServices::Reset();
    ListSongController::ResetCatalogue();
    RoadFixture::SetUp();
    const std::string config = tw_.dataDir() + "/config.json";
    server_.WriteConfig(config);
    engine::DeploymentConfig::UseFile(config);
    engine::HttpSettings settings;
    settings.caFile = server_.caFile();
    engine::Web::Start(tw_.world(), settings);
    GameConstants::minGamesBeforeMenuAds = 1000;
    GameStatic::setTutorial(1);
  }
  void TearDown() override {
    RoadFixture::TearDown();
    engine::Web::Stop();
    engine::DeploymentConfig::UseFile("");
  }

  // Opens the list and waits, in real time, for the start-up catalogue fetch to end.
  void OpenList() {
    ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
    StepUntil([] {
      return OnlineServices::catalogueState() != OnlineServices::CatalogueState::Fetching;
    });
    tw_.RunFor(0.5);
  }
  void StepUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      tw_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ListSongController* List() { return engine::FindObjectOfType<ListSongController>(); }
  Ids Shown() {
    Ids ids;
    for (const Song& s : List()->listSongs)
      if (s.id != ListSongController::kNoticeId) ids.push_back(s.id);
    return ids;
  }
  // The cell of a song, brought into view.
  SongUI* Cell(const std::string& id) {
    ListSongController* list = List();
    for (std::size_t i = 0; i < list->listSongs.size(); ++i)
      if (list->listSongs[i].id == id) list->scroller->JumpToDataIndex(static_cast<int>(i));
    tw_.Step(2);
    for (SongUI* cell : engine::FindObjectsOfType<SongUI>())
      if (cell->songID == id && cell->gameObject()->name() == "SongCell") return cell;
    return nullptr;
  }
  void TapIn(SongUI* cell, const std::string& child) {
    ASSERT_NE(cell, nullptr);
    engine::Transform* t = cell->transform()->Find("Card/" + child);
    ASSERT_NE(t, nullptr) << child;
    const engine::Rect r = engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(t));
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  bool ToastShown(const std::string& message) {
    for (Toast* t : engine::FindObjectsOfType<Toast>())
      if (t->gameObject()->activeInHierarchy() && t->messageText &&
          t->messageText->text() == message)
        return true;
    return false;
  }
  GameController* PlayingSession() {
    GameController* session = nullptr;
    for (int i = 0; i < 900 && !(session && session->isPlaying()); ++i) {
      tw_.Step();
      session = GameController::THIS.get();
    }
    return session && session->isPlaying() ? session : nullptr;
  }
  std::string ChartFile(const std::string& id) { return tw_.dataDir() + "/" + id + ".json"; }

  vktest::TestBackend server_{false};
};

TEST_F(ServerSongRoadTest, TheTabsShowTheServersSongsInItsOrder) {
  OpenList();
  ASSERT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Fetched);
  // All: the server's order, its own songs first, then the built-in songs it lists.
  Ids all = kServerSongs;
  for (const auto& id : ListSongController::listSongIds()) all.push_back(id);
  EXPECT_EQ(Shown(), all);
  // Songs the player had not seen: the list says so once, at its top.
  EXPECT_TRUE(ToastShown(ListSongController::kNewSongsToast));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("recent_add_new_songs"));
  struct Tab {
    const char* name;
    int number;
    Ids rows;
  };
  const Tab tabs[] = {{"Tab4", ListSongController::YOUTUBE_SONGS, kServerSongs},
                      {"Tab5", ListSongController::NEWS_SONGS, kServerSongs},
                      {"Tab1", ListSongController::ALL_SONGS, all}};
  for (const Tab& tab : tabs) {
    Tap(tab.name);
    EXPECT_EQ(List()->currentTab, tab.number) << tab.name;
    EXPECT_EQ(Shown(), tab.rows) << tab.name;
    EXPECT_FALSE(List()->emptyTabText->gameObject()->activeSelf()) << tab.name;
  }
  Shot("server-songs-01-list");
}

TEST_F(ServerSongRoadTest, AServerOnlySongIsFetchedFromItsCellAndPlaysItself) {
  OpenList();
  tw_.RunFor(3);                           // the new-songs toast has gone from over the list
  const std::string id = kServerSongs[1];  // not the first row: a fallback would show
  ASSERT_FALSE(std::filesystem::exists(ChartFile(id)));
  SongUI* cell = Cell(id);
  ASSERT_NE(cell, nullptr);
  vktest::LogCapture log;
  // A finger on the play button; looked at in the frame the press lands.
  engine::Transform* play = cell->transform()->Find("Card/PlayButton");
  ASSERT_NE(play, nullptr);
  const engine::Rect r = engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(play));
  const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
  tw_.Step();
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
  tw_.Step();
  // The cell shows the download; a second tap while it runs starts nothing more.
  ASSERT_TRUE(cell->downloadBar);
  EXPECT_TRUE(cell->downloadBar->gameObject()->activeInHierarchy());
  EXPECT_TRUE(cell->isDownloading());
  Shot("server-songs-02-download");
  cell->Play();
  ASSERT_TRUE(RunUntilScene("Game", 10));
  EXPECT_EQ(log.Count("Song data: asking the backend for " + id), 1);
  EXPECT_EQ(log.Count("ALL SONG DATA") + log.Count("could not be fetched"), 0);
  EXPECT_TRUE(std::filesystem::exists(ChartFile(id)));
  GameController* session = PlayingSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->songID, id);
  auto song = ListSongController::getSongByID(id);
  ASSERT_TRUE(song);
  auto* hud = dynamic_cast<GameUI*>(session->gameUI.get());
  ASSERT_TRUE(hud && hud->textInfo);
  EXPECT_NE(hud->textInfo->text().find(song->songName), std::string::npos) << hud->textInfo->text();
  // Its own stage, not the plain stand-in.
  EXPECT_FALSE(log.Contains("plain stage stands in"));
  EXPECT_FALSE(log.Contains("Served stage of"));
  Shot("server-songs-03-playing");

  session->updateScore(1234);
  session->OnSongEnd();
  WatchAdToTheEnd(8);  // when the way back passes an interstitial
  ASSERT_TRUE(RunUntilScene("LevelSelect", 8));
  tw_.RunFor(2.5);
  MainUI* screen = engine::FindObjectOfType<MainUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->gameResult->isShowGameResult());
  EXPECT_EQ(screen->gameResult->songNameText->text(), song->songName);
  Tap("BackToList");
  // Opened again with the catalogue already stored, the list keeps the server's order.
  EXPECT_EQ(Shown().front(), kServerSongs[0]);

  // Cached, it plays with the server stopped.
  server_.Stop();
  TapIn(Cell(id), "PlayButton");
  ASSERT_TRUE(RunUntilScene("Game", 5));
  session = PlayingSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->songID, id);
}

TEST_F(ServerSongRoadTest, OfflineTheTapSaysSoAndPlaysNothing) {
  OpenList();
  tw_.RunFor(3);  // the new-songs toast has gone from over the list
  server_.Stop();
  const std::string id = kServerSongs[2];
  SongUI* cell = Cell(id);
  ASSERT_NE(cell, nullptr);
  TapIn(cell, "PlayButton");
  StepUntil([&] { return !cell->isDownloading(); });
  tw_.Step(2);
  EXPECT_TRUE(ToastShown(StringUtils::NOTICE_ERROR_WRONG));
  tw_.RunFor(1.5);
  EXPECT_EQ(tw_->activeSceneName(), "LevelSelect");
  EXPECT_FALSE(std::filesystem::exists(ChartFile(id)));
  // Nothing lost: the song is still listed and its cell offers play again.
  EXPECT_EQ(Shown().front(), kServerSongs[0]);
  EXPECT_FALSE(cell->downloadBar->gameObject()->activeSelf());
  EXPECT_TRUE(cell->playButton->activeSelf());
  EXPECT_FALSE(cell->isStarting());
}

TEST_F(ServerSongRoadTest, WithTheServerDownTheOnlineTabSaysSo) {
  server_.Stop();
  OpenList();
  ASSERT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Failed);
  EXPECT_EQ(Shown(), ListSongController::listSongIds());
  Tap("Tab4");
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(List()->emptyTabText->gameObject()->activeSelf());
  EXPECT_EQ(List()->emptyTabText->text().rfind("Không kết nối được máy chủ.", 0), 0u)
      << List()->emptyTabText->text();
}

}  // namespace
