// The free-play list against our backend on loopback: the server's songs in its order in the
// All tab, in the online and new tabs, with their covers, and a song only the server lists,
// whose music does not ship, fetched from its cell (chart and music, with the cell's download
// bar), played on its own stage and named in the HUD and the result; with the server stopped
// the same tap says so and starts nothing, a cached song still plays, and music the server
// spoils is refused and leaves nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "SongListRoadFixture.h"
#include "TestBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/net/Web.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/render/TextureCache.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/SongCovers.h"
#include "game/catalogue/SongMusicDownload.h"
#include "game/catalogue/SongUI.h"
#include "game/catalogue/StringUtils.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/gameplay/SongDiscAvatar.h"
#include "game/ui/GameResult.h"
#include "game/ui/Toast.h"

namespace {

using Ids = std::vector<std::string>;

// The test catalogue's songs, in the order the server lists them (before the built-in ones).
const Ids kServerSongs = {"ca-si-linh_canh-dieu-bay", "ban-nhac-gio_song-vo-bo",
                          "dj-may_dem-trang-bac"};

class ServerSongRoadTest : public menutest::SongListRoadFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.running()) << server_.startError();
    SongListRoadFixture::SetUp();
    UseServer(server_);
    GameConstants::minGamesBeforeMenuAds = 1000;
    GameStatic::setTutorial(1);
  }
  void TearDown() override {
    SongListRoadFixture::TearDown();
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
  std::string ChartFile(const std::string& id) { return tw_.dataDir() + "/" + id + ".json"; }
  static Ids Tracks(const std::string& id) { return {id + "_Inst", id + "_Voices"}; }
  static std::string ServedMusic(const std::string& track) {
    return std::string(VK_BINARY_DIR) + "/content-work/test-catalogue/files/" + track + ".mp3";
  }
  static std::string ShippedMusic(const std::string& track) {
    return std::string(VK_BINARY_DIR) + "/content/MusicData/" + track + ".mp3";
  }
  std::string CachedMusic(const std::string& track) {
    return tw_.dataDir() + "/MusicData/" + track + ".mp3";
  }
  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Points the run at another server (before the list first opens).
  void UseServer(const vktest::TestBackend& server) {
    const std::string config = tw_.dataDir() + "/config.json";
    server.WriteConfig(config);
    engine::DeploymentConfig::UseFile(config);
    engine::HttpSettings settings;
    settings.caFile = server.caFile();
    engine::Web::Start(tw_.world(), settings);
  }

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

// Back in the list after a server song, the song bar names it as soon as the list knows it.
TEST_F(ServerSongRoadTest, TheSongBarNamesAServerSongPlayedLastOnceTheCatalogueIsIn) {
  GameStatic::setLastSongID(kServerSongs[0]);
  OpenList();
  auto* screen = engine::FindObjectOfType<MainUI>();
  ASSERT_TRUE(screen && screen->nameSongBottom);
  EXPECT_EQ(screen->nameSongBottom->text(),
            "B\xc3\xa0i h\xc3\xa1t: C\xc3\xa1nh Di\xe1\xbb\x81u Bay");
}

TEST_F(ServerSongRoadTest, AServerOnlySongIsFetchedFromItsCellAndPlaysItself) {
  OpenList();
  tw_.RunFor(3);                           // the new-songs toast has gone from over the list
  const std::string id = kServerSongs[1];  // not the first row: a fallback would show
  ASSERT_FALSE(std::filesystem::exists(ChartFile(id)));
  // None of its music ships: the file store has it.
  for (const std::string& track : Tracks(id)) {
    ASSERT_FALSE(std::filesystem::exists(ShippedMusic(track))) << track;
  }
  SongUI* cell = CellInView(id);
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
  for (const std::string& track : Tracks(id)) {
    EXPECT_EQ(ReadBytes(CachedMusic(track)), ReadBytes(ServedMusic(track))) << track;
  }
  GameController* session = PlayingSession();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->songID, id);
  // Its own music plays, from the cache.
  ASSERT_TRUE(session->musicController && session->musicController->musicPlayer);
  engine::AudioSource* inst = session->musicController->musicPlayer->instSource.get();
  ASSERT_TRUE(inst && inst->clip());
  for (int i = 0; i < 600 && !inst->isPlaying(); ++i) tw_.Step();  // it joins the board
  EXPECT_TRUE(inst->isPlaying());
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
  TapIn(CellInView(id), "PlayButton");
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
  SongUI* cell = CellInView(id);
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

// A file store that serves a broken track and one past the size cap, and no cover for one
// song: the tap says it failed and keeps nothing of the music; the list shows the covers it
// could get and the disc where it could not.
TEST_F(ServerSongRoadTest, BadMusicToastsAndKeepsNothingAndAMissingCoverLeavesTheDisc) {
  namespace fs = std::filesystem;
  const std::string id = kServerSongs[1];
  vktest::TempDir folder;
  fs::copy(std::string(VK_BINARY_DIR) + "/content-work/test-catalogue", folder.path(),
           fs::copy_options::recursive);
  const Ids tracks = Tracks(id);
  {
    std::ofstream(folder.path() + "/files/" + tracks[0] + ".mp3", std::ios::binary)
        << std::string(300000, 'x');
    std::ofstream(folder.path() + "/files/" + tracks[1] + ".mp3", std::ios::binary)
        << std::string(SongMusicDownload::kMaxTrackBytes + 1, '\0');
  }
  fs::remove(folder.path() + "/files/" + kServerSongs[2] + ".png");
  vktest::TestBackend spoilt(false, folder.path());
  ASSERT_TRUE(spoilt.running()) << spoilt.startError();
  UseServer(spoilt);
  OpenList();
  ASSERT_EQ(OnlineServices::catalogueState(), OnlineServices::CatalogueState::Fetched);

  // Covers: the server's picture where it has one, the song's disc where it has none.
  auto coverShown = [&](const std::string& song) {
    SongUI* c = CellInView(song);
    const std::string path = tw_.dataDir() + "/" + SongCovers::CacheName(song);
    return c && c->cover && c->cover->gameObject()->activeSelf() && c->cover->sprite &&
           !c->avatar->gameObject()->activeSelf() && fs::exists(path) &&
           c->cover->sprite->texture == engine::TextureCache::LoadFile(path);
  };
  StepUntil([&] { return coverShown(kServerSongs[0]); });
  EXPECT_TRUE(coverShown(kServerSongs[0]));
  tw_.RunFor(1);
  SongUI* noCover = CellInView(kServerSongs[2]);
  ASSERT_NE(noCover, nullptr);
  ASSERT_TRUE(noCover->avatar->sprite);
  EXPECT_TRUE(noCover->avatar->gameObject()->activeSelf());
  EXPECT_EQ(noCover->avatar->sprite, noCover->discs->getAvatar(kServerSongs[2]));
  EXPECT_FALSE(coverShown(kServerSongs[2]));
  Shot("server-songs-04-covers");

  tw_.RunFor(3);  // the new-songs toast has gone from over the list
  vktest::LogCapture log;
  SongUI* cell = CellInView(id);
  ASSERT_NE(cell, nullptr);
  TapIn(cell, "PlayButton");
  StepUntil([&] { return !cell->isDownloading(); });
  tw_.Step(2);
  EXPECT_TRUE(ToastShown(StringUtils::NOTICE_ERROR_WRONG));
  EXPECT_TRUE(log.Contains("Song music: " + tracks[0] + " from")) << "the broken track refused";
  EXPECT_TRUE(log.Contains("not stored: Unusable"));
  EXPECT_TRUE(log.Contains("not stored: TooLarge"));
  tw_.RunFor(1.5);
  EXPECT_EQ(tw_->activeSceneName(), "LevelSelect");
  // Nothing of the music kept, nothing half-written; the song still offers play.
  for (const std::string& track : tracks) {
    EXPECT_FALSE(fs::exists(CachedMusic(track))) << track;
  }
  if (fs::exists(tw_.dataDir() + "/MusicData")) {
    for (const auto& e : fs::directory_iterator(tw_.dataDir() + "/MusicData"))
      ADD_FAILURE() << "left behind: " << e.path();
  }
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
