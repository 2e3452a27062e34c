// A player's road through a story song: the title screen and its settings, the week, a song lost,
// the game over, playing again, a pause and leaving for the title screen.
// Headless it taps through scripted input; with VK_ROAD_WINDOW=1 and
// VK_ROAD_XDOTOOL=1 under a display server (ctest runs it so under Xvfb) it
// plays in a real window with the mouse and keys of xdotool.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "RoadFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/services/AdsModule.h"
#include "game/ui/PlayCounters.h"

namespace {

using menutest::RoadFixture;

class PlayRoadTest : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    xdotool_ = std::getenv("VK_ROAD_WINDOW") && std::getenv("VK_ROAD_XDOTOOL");
    // A player who has been here before: play opens the mode select.
    engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
    engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, 1);
    GameConstants::minGamesBeforeMenuAds = 1000;
  }
  void TearDown() override {
    GameConstants::minGamesBeforeMenuAds = savedMinGames_;
    RoadFixture::TearDown();
  }

  // The window of the game, found once (the only one on the test's display server).
  const std::string& Window() {
    if (window_.empty()) {
      FILE* p = popen("xdotool search --sync --name '^VellumKeys$'", "r");
      char buf[64] = {};
      if (p && fgets(buf, sizeof buf, p)) window_ = std::string(buf, strcspn(buf, "\n"));
      if (p) pclose(p);
      EXPECT_FALSE(window_.empty()) << "no window of ours";
    }
    return window_;
  }
  // Runs xdotool with `args`; the window's events are then read by the next frames.
  void Xdo(const std::string& args) {
    const std::string cmd = "xdotool " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      tw_.Step();
    }
  }
  // A tap at a point of the screen (origin at the bottom left).
  void Press(engine::Vec2 at) {
    if (!xdotool_) {
      TapAt(at);
      return;
    }
    const int x = static_cast<int>(at.x), y = kHeight - static_cast<int>(at.y);
    Xdo("mousemove --window " + Window() + " " + std::to_string(x) + " " + std::to_string(y));
    Xdo("mousedown 1");
    Xdo("mouseup 1");
    tw_.Step(2);
  }
  void Press(const std::string& objectName) {
    for (int i = 0; i < 120 && AlphaLoading::HasInstance(); ++i) tw_.Step();
    engine::GameObject* go = engine::GameObject::Find(objectName);
    ASSERT_TRUE(go && go->activeInHierarchy()) << objectName << " is not on the screen";
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    const engine::Rect r = engine::ui::WorldRectOf(rt);
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::GameObject* hit = engine::ui::EventSystem::current()->RaycastTop(centre);
    ASSERT_TRUE(hit == go || (hit && hit->parent() == go))
        << objectName << " is covered by " << Describe(hit);
    Press(centre);
  }
  void BackKey() {
    if (xdotool_) {
      Xdo("keydown Escape");
      Xdo("keyup Escape");
    } else {
      engine::Input::InjectKey(engine::KeyCode::Escape, true);
      tw_.Step();
      engine::Input::InjectKey(engine::KeyCode::Escape, false);
      tw_.Step();
    }
    tw_.RunFor(0.3);
  }
  // Closes a simulated ad once it lets itself be closed.
  void CloseAd() {
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    if (!sim || !sim->panelVisible()) return;
    for (double t = 0; t < 20 && sim->panelRemaining() > 0; t += 1.0 / 60) tw_.Step();
    const engine::AdPanel::Layout layout = engine::AdSimulator::CurrentLayout();
    Press(engine::Vec2{layout.close.x + layout.close.width / 2,
                       static_cast<float>(kHeight) - (layout.close.y + layout.close.height / 2)});
  }
  static bool Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  GameController* Session() { return engine::FindObjectOfType<GameController>(); }
  // Steps until the session plays, pressing the story's skip button when it shows.
  bool UntilPlaying(double seconds = 20) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      engine::Audio::WaitForDecodes();
      tw_.Step();
      GameController* c = Session();
      if (c && c->isPlaying()) return true;
      if (Shown("ButtonSkip")) Press("ButtonSkip");
    }
    return false;
  }
  // Runs until `scene` is on, closing any ad shown on the way.
  bool UntilScene(const std::string& scene, double seconds = 30) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (tw_->activeSceneName() == scene) {
        tw_.Step();
        return true;
      }
      tw_.Step();
      CloseAd();
    }
    return false;
  }

  bool xdotool_ = false;
  std::string window_;
  int savedMinGames_ = GameConstants::minGamesBeforeMenuAds;
};

TEST_F(PlayRoadTest, HomeStoryASongLostGameOverPlayAgainPauseAndLeave) {
  ASSERT_TRUE(tw_->LoadSceneNow("Loading"));
  ASSERT_TRUE(RunUntilScene("Home", 10));
  tw_.RunFor(0.6);
  // The settings window, and back out of it with one press of the back key.
  Press("SettingsButton");
  tw_.RunFor(0.6);
  ASSERT_TRUE(Shown("CloseSettings"));
  BackKey();
  tw_.RunFor(0.6);
  EXPECT_FALSE(Shown("CloseSettings"));
  EXPECT_EQ(tw_->activeSceneName(), "Home");
  Press("PlayButton");
  ASSERT_TRUE(UntilScene("ModeSelect"));
  tw_.RunFor(0.6);
  Press("NextMode");
  Press("StoryButton");
  Press("NextWeek");
  // Weeks may share their title (the first singer): the number above it tells them apart.
  engine::GameObject* number = engine::GameObject::Find("WeekNumber");
  ASSERT_TRUE(number && LevelController::ins);
  EXPECT_EQ(number->GetComponent<engine::ui::Text>()->text(),
            "TU\xe1\xba\xa6N " + std::to_string(LevelController::ins->currentWeek + 1));
  Press("StartButton");
  ASSERT_TRUE(UntilScene("Game"));
  ASSERT_TRUE(UntilPlaying()) << "the story song starts";
  engine::Ref<GameController> lost(Session());
  ASSERT_TRUE(lost->level && lost->level->isStoryMode());
  const std::string song = lost->songID;
  Shot("road-1-playing");

  // Nobody touches: the song is lost. A revival on offer is declined.
  for (double t = 0; t < 90 && lost && !Shown("GameOverPanel"); t += 1.0 / 60) {
    tw_.Step();
    if (Shown("ReplayScreen") && Shown("Skip")) Press("Skip");
  }
  ASSERT_TRUE(Shown("GameOverPanel")) << "the lost song ends on the game-over panel";
  Shot("road-2-game-over");

  Press("PlayAgain");
  for (int i = 0; i < 600 && lost; ++i) tw_.Step();
  EXPECT_FALSE(lost) << "a new session";
  ASSERT_TRUE(UntilPlaying());
  EXPECT_EQ(Session()->songID, song) << "the same song again";
  EXPECT_EQ(Session()->score, 0);
  tw_.RunFor(1.0);

  Press("ButtonPause");
  EXPECT_EQ(Session()->gameState, PlayState::PAUSE);
  EXPECT_TRUE(Shown("PausePanel"));
  Shot("road-3-pause");
  BackKey();
  EXPECT_FALSE(Shown("PausePanel")) << "the back key resumes";
  ASSERT_TRUE(UntilPlaying());
  BackKey();
  EXPECT_EQ(Session()->gameState, PlayState::PAUSE) << "and pauses";
  Press("Exit");
  ASSERT_TRUE(UntilScene("Home")) << "a story run leaves for the title screen";
  // From there one tap reopens the week just left, ready to start again (once the house ad
  // of this visit, if any, is closed with the back key).
  tw_.RunFor(0.6);
  AdsModule* houseAd = engine::FindObjectOfType<AdsModule>();
  if (houseAd && houseAd->container && houseAd->container->activeInHierarchy()) BackKey();
  Press("PlayButton");
  ASSERT_TRUE(UntilScene("ModeSelect"));
  tw_.RunFor(0.6);
  EXPECT_TRUE(Shown("WeekSelect"));
  EXPECT_TRUE(Shown("StartButton"));
}

}  // namespace
