// The free-play road through the real screens: the mode menu, the song list with its search
// and favourites, a song played to its end, the result and back to the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SongListRoadFixture.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/SongUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameSounds.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HighScore.h"
#include "game/gameplay/LevelController.h"
#include "game/services/BannerArea.h"
#include "game/ui/BallInfo.h"
#include "game/ui/LinkOpening.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/Toast.h"

namespace {

class SongListRoadTest : public menutest::SongListRoadFixture {};

TEST_F(SongListRoadTest, SearchFavouritePlayAndBackToTheListWithTheBestScore) {
  engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
  GameConstants::minGamesBeforeMenuAds = 1000;
  // The warm-up song has no story dialogue to read through.
  GameStatic::setSongStatus("warmup", 1);
  // Seen before, so the list opens without its tutorial over it.
  GameStatic::setTutorial(1);
  ASSERT_TRUE(tw_->LoadSceneNow("ModeSelect"));
  tw_.RunFor(0.5);
  Tap("FreePlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelect", 3));
  tw_.RunFor(0.6);
  Shot("songlist-01-list");
  ASSERT_FALSE(Shown().empty());

  // Typed text (as the system's text input delivers it) reaches the search field.
  Tap("SearchInput");
  engine::Input::InjectText("m\xc6\xb0\x61");  // "mưa"
  tw_.Step(2);
  ASSERT_EQ(List()->searchInputField->text(), "m\xc6\xb0\x61");
  Tap("SearchButton");
  const std::vector<std::string> found = Shown();
  ASSERT_FALSE(found.empty());
  for (const auto& id : found) {
    auto song = ListSongController::getSongByID(id);
    ASSERT_TRUE(song);
    EXPECT_NE(song->songNameUnicode.find("Mua"), std::string::npos) << song->songName;
  }
  Shot("songlist-02-search");
  const std::string liked = found.front();
  TapIn(Cell(liked), "Favourite");
  EXPECT_TRUE(GameStatic::isFavoriteSong(liked));

  List()->searchInputField->SetText("");
  Tap("Tab2");
  EXPECT_EQ(Shown(), std::vector<std::string>{liked});
  Tap("Tab1");
  ASSERT_EQ(List()->currentTab, ListSongController::ALL_SONGS);

  // Play a song and let it end; the wheel brings its cell up.
  engine::Input::InjectMouseMove({270, 480});
  engine::Input::InjectMouseWheel({0, -5});
  tw_.Step(2);
  SongUI* first = Cell("warmup");
  ASSERT_NE(first, nullptr);
  TapIn(first, "PlayButton");
  ASSERT_TRUE(RunUntilScene("Game", 5));
  GameController* session = PlayingSession(600);
  ASSERT_NE(session, nullptr);
  session->updateScore(4321);
  session->OnSongEnd();
  // The way back passes an interstitial, as the end of a song does.
  EXPECT_TRUE(WatchAdToTheEnd());
  ASSERT_TRUE(RunUntilScene("LevelSelect", 6));
  tw_.RunFor(2.5);
  Shot("songlist-03-result");
  MainUI* screen = engine::FindObjectOfType<MainUI>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->gameResult->isShowGameResult());
  EXPECT_EQ(screen->gameResult->currentScoreText->text(), "4321");
  EXPECT_EQ(GameStatic::getHighScore("warmup"), 4321);
  EXPECT_EQ(screen->highScoreText->text(), "4321") << "the best score of the song just played";
  EXPECT_EQ(screen->scoreText->text(), "4321");
  // The list screen has its own sound player for the result's stars and the unlock screen.
  ASSERT_TRUE(GameSounds::ins);
  EXPECT_EQ(GameSounds::ins->gameObject()->sceneId(), screen->gameObject()->sceneId());
  ASSERT_EQ(GameSounds::ins->starResult.size(), 3u);
  for (const auto& clip : GameSounds::ins->starResult) EXPECT_NE(clip, nullptr);

  Tap("BackToList");
  EXPECT_FALSE(screen->gameResult->isShowGameResult());
  SongUI* cell = Cell("warmup");
  ASSERT_NE(cell, nullptr);
  engine::Transform* best = cell->transform()->Find("Card/Highscore");
  ASSERT_NE(best, nullptr);
  EXPECT_TRUE(best->gameObject()->activeSelf());
  EXPECT_EQ(best->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(),
            HighScore::LabelText(4321));
  Shot("songlist-04-back");
}

// The back key on the interstitial after a song: nothing while it counts down, then it closes
// the ad as its close button would, and the result under it stays for the player to read.
TEST_F(SongListRoadTest, TheBackKeyClosesAFinishedAdAndNothingElse) {
  GameStatic::setSongStatus("warmup", 1);
  GameStatic::setTutorial(1);
  ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
  tw_.RunFor(0.5);
  ListSongController::BeginFreePlayRound("warmup");
  LevelController::ins->StartGame(GameMode::FreePlay, "warmup", false);
  tw_->LoadScene("Game");
  GameController* session = nullptr;
  for (int i = 0; i < 900 && !(session && session->isPlaying()); ++i) {
    tw_.Step();
    session = GameController::THIS.get();
  }
  ASSERT_TRUE(session && session->isPlaying());
  session->OnSongEnd();
  engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
  ASSERT_NE(sim, nullptr);
  for (int i = 0; i < 600 && !sim->panelVisible(); ++i) tw_.Step();
  ASSERT_TRUE(sim->panelVisible());
  auto backKey = [this] {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
  };
  backKey();
  EXPECT_TRUE(sim->panelVisible()) << "the count-down is not cut short";
  for (int i = 0; i < 1200 && sim->panelRemaining() > 0; ++i) tw_.Step();
  backKey();
  EXPECT_FALSE(sim->panelVisible()) << "the back key closes a finished ad";
  ASSERT_TRUE(RunUntilScene("LevelSelect", 6));
  tw_.RunFor(1.0);
  MainUI* screen = engine::FindObjectOfType<MainUI>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->gameResult->isShowGameResult()) << "the press closed the ad only";
}

// Return in the search box searches as the search button does; a tab tapped afterwards shows
// its own songs and takes the words of the search out of the box (the tab already chosen too).
TEST_F(SongListRoadTest, ReturnSearchesAndATabPutsTheSearchAway) {
  GameStatic::setTutorial(1);
  ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
  tw_.RunFor(0.5);
  const std::size_t all = Shown().size();
  Tap("SearchInput");
  engine::Input::InjectText("m\xc6\xb0\x61");  // "mưa"
  tw_.Step(2);
  engine::Input::InjectKey(engine::KeyCode::Return, true);
  tw_.Step();
  engine::Input::InjectKey(engine::KeyCode::Return, false);
  tw_.Step(2);
  const std::vector<std::string> found = Shown();
  ASSERT_FALSE(found.empty());
  EXPECT_LT(found.size(), all) << "Return searched";
  for (const auto& id : found)
    EXPECT_NE(ListSongController::getSongByID(id)->songNameUnicode.find("Mua"), std::string::npos);

  for (const char* tab : {"Tab1", "Tab2", "Tab1"}) {
    SCOPED_TRACE(tab);
    Tap("SearchInput");
    engine::Input::InjectText("m\xc6\xb0\x61");
    tw_.Step(2);
    Tap("SearchButton");
    ASSERT_LT(Shown().size(), all);
    Tap(tab);
    EXPECT_EQ(List()->searchInputField->text(), "");
    if (std::string(tab) == "Tab1") {
      EXPECT_EQ(Shown().size(), all);
    }
  }
}

// Buttons whose page or purchase cannot happen still answer on screen, where the log line
// alone would leave them looking dead.
TEST_F(SongListRoadTest, ButtonsThatCannotDoTheirWorkSaySoInAToast) {
  GameStatic::setTutorial(1);
  // No store or developer page is set up in this build (as the default deployment has it).
  ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
  tw_.RunFor(0.5);
  struct Case {
    std::vector<const char*> taps;
    const char* toast;
    const char* log;
  } cases[] = {
      {{"StoreButton"}, link_opening::kNotOpened, nullptr},
      {{"DevSiteButton"}, link_opening::kNotOpened, nullptr},
      {{"DiamondCounter", "BallSelected2"}, BallInfo::kNotEnoughToast, BallInfo::kNotEnoughDiamond},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.back());
    vktest::LogCapture log;
    for (const char* name : c.taps) {
      Tap(name);
      tw_.RunFor(0.6);
    }
    EXPECT_TRUE(ToastShown(c.toast));
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log));
    }
    tw_.RunFor(3);
  }
}

struct RoundEnd {
  const char* how;
  std::function<void(GameController&)> end;
  bool resultShown;
  bool errorToast;
};

TEST_F(SongListRoadTest, EveryEndOfAFreePlayRoundComesBackToTheList) {
  GameStatic::setSongStatus("warmup", 1);
  GameStatic::setTutorial(1);
  ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
  tw_.RunFor(0.5);
  const RoundEnd ends[] = {
      {"won", [](GameController& gc) { gc.OnSongEnd(); }, true, false},
      {"lost, no revival taken",
       [](GameController& gc) {
         gc.gameState = PlayState::GAME_OVER;
         gc.gameOver();
       },
       true, false},
      {"the song cannot be played", [](GameController& gc) { gc.FailSession("test"); }, false,
       true},
      {"left from the pause panel", [](GameController& gc) { gc.GoToHome(); }, false, false},
  };
  for (const auto& e : ends) {
    ListSongController::BeginFreePlayRound("warmup");
    ASSERT_TRUE(LevelController::ins);
    LevelController::ins->StartGame(GameMode::FreePlay, "warmup", false);
    tw_->LoadScene("Game");
    GameController* session = PlayingSession();
    ASSERT_NE(session, nullptr) << e.how;
    e.end(*session);
    WatchAdToTheEnd(8);  // when the way back passes an interstitial
    ASSERT_TRUE(RunUntilScene("LevelSelect", 6)) << e.how;
    tw_.RunFor(0.5);
    MainUI* screen = engine::FindObjectOfType<MainUI>();
    ASSERT_NE(screen, nullptr) << e.how;
    EXPECT_EQ(screen->gameResult->isShowGameResult(), e.resultShown) << e.how;
    EXPECT_EQ(ToastShown(MainUI::kErrorToast), e.errorToast) << e.how;
    EXPECT_EQ(ListSongController::CurrentFreePlayRound(), nullptr) << e.how;
    // The banner the song hid is back under the menus, and the screens keep their lift.
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    ASSERT_NE(sim, nullptr);
    tw_.RunFor(1.5);
    EXPECT_GT(sim->bannerHeight(), 0) << e.how;
    EXPECT_GT(BannerArea::heightDevideWidth, 0) << e.how;
    if (screen->gameResult->isShowGameResult()) Tap("BackToList");
  }
}

// The bars across the top and the bottom of the list run from edge to edge at a phone's shape
// and at a tablet's, wider than the design the rows on them keep.
TEST_F(SongListRoadTest, TheTopAndBottomBarsReachBothEdgesOfTheScreen) {
  GameStatic::setTutorial(1);
  for (auto [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ASSERT_TRUE(OpenHeadlessDisplay(width, height));
    ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
    tw_.RunFor(0.5);
    for (const char* holder : {"MainMenuBack", "BottomInfo"}) {
      engine::GameObject* row = engine::GameObject::Find(holder);
      ASSERT_NE(row, nullptr) << holder;
      engine::Transform* bar = row->transform()->Find("Bar");
      ASSERT_NE(bar, nullptr) << holder;
      const engine::Rect r = engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(bar));
      EXPECT_LE(r.x, 0.5f) << holder << " stops short of the left edge";
      EXPECT_GE(r.xMax(), width - 0.5f) << holder << " stops short of the right edge";
    }
    // The back button stays at the design's corner, not dragged out to the screen's.
    engine::GameObject* back = engine::GameObject::Find("BackButton");
    ASSERT_NE(back, nullptr);
    const engine::Rect b =
        engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(back->transform()));
    EXPECT_GT(b.x, 0.0f);
    EXPECT_LT(b.xMax(), width / 2.0f);
  }
}

}  // namespace
