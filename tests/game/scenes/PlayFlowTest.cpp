// The live play session's ways on and out: the game-over panel and its two
// actions, the back key during play, and the loading overlay with the next
// scene held until the interstitial is out of the way.
#include <functional>
#include <map>
#include <string>

#include "RoadFixture.h"
#include "engine/core/GameObject.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/SessionAds.h"

namespace {

using menutest::RoadFixture;

// Holds the interstitial's callbacks until the test lets the ad end.
class HeldAds : public SessionAds {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
  // Neither callback runs here, which keeps the game waiting. Check requests before calling done
  // or closed: an empty std::function throws when called.
  void ShowInterstitialAndLoading(std::function<void(bool)> done,
                                  std::function<void()> closed) override {
    ++requests;
    this->done = std::move(done);
    this->closed = std::move(closed);
  }
  int requests = 0;
  std::function<void(bool)> done;
  std::function<void()> closed;
};

class PlayFlowTest : public RoadFixture {
 protected:
  // Counting starts after the base set-up, so loads made there are left out. Tests still compare
  // with a count taken just before their action, because opening the song is a load too.
  void SetUp() override {
    RoadFixture::SetUp();
    tw_->sceneLoaded.Add([this](const std::string& name) { ++loads_[name]; });
  }

  // "Game" opened straight on a song, as the command line's --song does.
  GameController* OpenSong(const std::string& song) {
    // The scenes are registered again with these options before the load, so that "Game" opens on
    // the given song. The result is null if the load fails or play does not begin in time.
    engine::AppOptions options;
    options.song = song;
    options.scene = "Game";
    RegisterGameScenes(tw_.world(), options);
    if (!tw_->LoadSceneNow("Game")) return nullptr;
    return UntilPlaying();
  }
  // Steps up to 720 frames and looks the controller up afresh in each, since a scene change
  // replaces it. Waiting for the decodes first keeps the frame count independent of the machine's
  // speed. On a timeout it records a failure and returns null, so callers must check the result
  // before using it.
  GameController* UntilPlaying() {
    GameController* c = nullptr;
    for (int i = 0; i < 60 * 12; ++i) {
      engine::Audio::WaitForDecodes();
      tw_.Step();
      c = engine::FindObjectOfType<GameController>();
      if (c && c->isPlaying()) return c;
      if (i > 30 && Shown("ButtonSkip")) Tap("ButtonSkip");  // a story song's opening
    }
    ADD_FAILURE() << "the session never started";
    return nullptr;
  }
  // The amount just has to exceed what the bar holds; the extra frames let the loss take effect
  // before a test looks at the panel.
  void Lose(GameController* c) {
    c->healthBar->Decrease(10000);
    tw_.Step(3);
  }
  void BackKey() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
    tw_.RunFor(0.3);  // past the touch guard each press leaves
  }
  // A missing object counts as not shown, and so does one whose parent is inactive.
  static bool Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
  }

  std::map<std::string, int> loads_;
};

// The score is set by hand before the loss, so the panel has a known number to format: 1234 must
// appear with its thousands separator.
TEST_F(PlayFlowTest, ALostSongShowsTheGameOverPanelWithTheSongAndScore) {
  GameController* c = OpenSong("warmup");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(Shown("GameOverPanel"));
  c->score = 1234;
  Lose(c);
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  ASSERT_TRUE(Shown("GameOverPanel")) << "no ad to revive with: the game is over";
  auto text = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string();
  };
  EXPECT_EQ(text("SongName"), c->level->currentSong()->songName);
  EXPECT_EQ(text("Score"), "\xc4\x90i\xe1\xbb\x83m: 1,234");
  Shot("play-game-over");
}

TEST_F(PlayFlowTest, AStoryLoseSequenceEndsOnTheGameOverPanel) {
  GameController* c = OpenSong("co-lam_gio-mua-xuan");
  ASSERT_NE(c, nullptr);
  // Without lose pieces the panel would come up at once and the check after half a second would
  // fail for the wrong reason.
  ASSERT_FALSE(c->mapData->listLoseAnimation.empty());
  Lose(c);
  tw_.RunFor(0.5);
  EXPECT_FALSE(Shown("GameOverPanel")) << "the story's lose pieces come first";
  ASSERT_TRUE(Shown("ButtonSkip"));
  Tap("ButtonSkip");
  tw_.Step(3);
  EXPECT_TRUE(Shown("GameOverPanel"));
}

struct Action {
  const char* button;
  const char* scene;
  bool newSession;
};

class GameOverActionTest : public PlayFlowTest, public ::testing::WithParamInterface<Action> {};

// "Game" was already loaded once to open the song, so PlayAgain goes from 1 to 2, while Leave
// takes "LevelSelect" from 0 to 1. The loop stops at the first new load or after 300 frames.
TEST_P(GameOverActionTest, EachActionOfThePanelLeadsOn) {
  GameController* c = OpenSong("warmup");
  ASSERT_NE(c, nullptr);
  // The Ref turns false once the controller is destroyed; the raw pointer c cannot tell and must
  // not be used after the tap.
  engine::Ref<GameController> first(c);
  Lose(c);
  ASSERT_TRUE(Shown("GameOverPanel"));
  const int before = loads_[GetParam().scene];
  Tap(GetParam().button);
  for (int i = 0; i < 60 * 5 && loads_[GetParam().scene] == before; ++i) tw_.Step();
  EXPECT_EQ(loads_[GetParam().scene], before + 1) << GetParam().scene;
  EXPECT_FALSE(first) << "the lost session is gone";
  if (GetParam().newSession) {
    GameController* again = UntilPlaying();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->songID, "warmup");
    EXPECT_EQ(again->score, 0);
    EXPECT_FALSE(Shown("GameOverPanel"));
  }
}

// The button name becomes the test's suffix, so it has to be unique and made of characters
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Panel, GameOverActionTest,
                         ::testing::Values(Action{"PlayAgain", "Game", true},
                                           Action{"Leave", "LevelSelect", false}),
                         [](const auto& info) { return std::string(info.param.button); });

// One key has three meanings, chosen by state: it pauses a running song, resumes from the pause
// panel and leaves from the game-over panel. Resuming passes through the count-down, so the test
// waits for play again before it loses the run.
TEST_F(PlayFlowTest, TheBackKeyPausesResumesAndLeavesALostRun) {
  GameController* c = OpenSong("warmup");
  ASSERT_NE(c, nullptr);
  BackKey();
  EXPECT_EQ(c->gameState, PlayState::PAUSE) << "the back key pressed the pause button";
  EXPECT_TRUE(Shown("PausePanel"));
  BackKey();
  EXPECT_FALSE(Shown("PausePanel")) << "on the pause panel it resumes";
  EXPECT_TRUE(c->isPreparing()) << "through the count-down";
  c = UntilPlaying();
  ASSERT_NE(c, nullptr);
  Lose(c);
  ASSERT_TRUE(Shown("GameOverPanel"));
  const int before = loads_["LevelSelect"];
  BackKey();
  EXPECT_FALSE(Shown("PausePanel")) << "a lost run is not paused";
  for (int i = 0; i < 60 * 5 && loads_["LevelSelect"] == before; ++i) tw_.Step();
  EXPECT_EQ(loads_["LevelSelect"], before + 1) << "on the game-over panel it leaves";
}

TEST_F(PlayFlowTest, TheNextSongIsBuiltBehindTheOverlayAndShownOnlyOnceTheAdIsDone) {
  GameController* c = OpenSong("warmup");
  ASSERT_NE(c, nullptr);
  auto ads = std::make_shared<HeldAds>();
  c->ads = ads;
  engine::Ref<GameController> first(c);
  // Lets an overlay left from opening the song finish, so that the checks below speak of NextLevel
  // alone.
  tw_.RunFor(1.0);
  ASSERT_FALSE(AlphaLoading::HasInstance());
  const int before = loads_["Game"];
  // Counted from here, there is no overlay at 0.9 seconds, one at 1.1, and the ad has been
  // requested by 1.7. At 3.7 the old session is still alive, as the scene change waits for the
  // ad's outcome.
  c->NextLevel();
  tw_.RunFor(0.9);
  EXPECT_FALSE(AlphaLoading::HasInstance()) << "the overlay comes after a second";
  tw_.RunFor(0.2);
  EXPECT_TRUE(AlphaLoading::HasInstance());
  tw_.RunFor(0.6);
  ASSERT_EQ(ads->requests, 1) << "the interstitial is asked for";
  tw_.RunFor(2.0);
  EXPECT_TRUE(first) << "held while the ad shows";
  EXPECT_EQ(loads_["Game"], before);
  ads->closed();
  ads->done(true);  // the second outcome changes nothing
  tw_.Step(3);
  EXPECT_FALSE(first);
  EXPECT_EQ(loads_["Game"], before + 1) << "activated once";
  GameController* next = engine::FindObjectOfType<GameController>();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->songID, "warmup") << "the next song of the list";
}

// Unlike the way to the next song, the overlay is up after a single frame here, and the ad has
// been requested by about 1.1 seconds. An answer of false is enough to release the load; closed is
// not called.
TEST_F(PlayFlowTest, GoingHomeShowsTheOverlayAtOnceAndLoadsTheMenuOnceTheAdIsDone) {
  GameController* c = OpenSong("warmup");
  ASSERT_NE(c, nullptr);
  auto ads = std::make_shared<HeldAds>();
  c->ads = ads;
  const int before = loads_["LevelSelect"];
  c->GoToHome();
  tw_.Step();
  EXPECT_TRUE(AlphaLoading::HasInstance());
  tw_.RunFor(1.1);
  ASSERT_EQ(ads->requests, 1);
  EXPECT_EQ(loads_["LevelSelect"], before);
  ads->done(false);  // no ad was shown
  tw_.Step(3);
  EXPECT_EQ(loads_["LevelSelect"], before + 1);
}

}  // namespace
