// The road from launch to play and back, driven through the real screens by taps.
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

#include "RoadFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/core/SceneControllerBase.h"
#include "game/core/SceneLoading.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HighScore.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/WeekSelect.h"
#include "game/ui/PlayCounters.h"

namespace {

using menutest::RoadFixture;

// Stands in for the play session: notes what it was asked to play and, as a story run
// that has ended does, goes back to the title screen.
class SessionStandIn : public engine::Component {
 public:
  // Optional: `Start` skips an empty hook, and the move to "Home" happens either way.
  std::function<void()> onStart;
  // The hook runs before the load is requested, so it reads the level controller as the menus left
  // it. Tests that wait for "Home" after "Game" rely on this return.
  void Start() override {
    if (onStart) onStart();
    engine::SceneManager::LoadScene("Home");
  }
};

// A copy of the level controller's choices at the moment a session starts, because the controller
// lives on and later taps change it. The fixture fills it by position, so the field order must
// match the `push_back` in `SetUp`.
struct Visit {
  GameMode mode;
  int songIndex;
  int week;
  bool tryWeek;
  DifficultMode difficulty;
};

class StartupRoadTest : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    tw_->RegisterScene("Game", [this] {
      // The hook can be set after `AddComponent` because `Start` runs on a later frame.
      engine::GameObject::Create("Session")->AddComponent<SessionStandIn>()->onStart = [this] {
        LevelController* lc = LevelController::ins.get();
        ASSERT_NE(lc, nullptr);
        visits_.push_back({lc->gameMode, lc->currentSongId, lc->currentWeek, lc->isTryWeek,
                           lc->gameDifficultMode});
      };
    });
  }

  // Gives "<hidden>" both when the object is not found and when it has no text component, so a
  // failed comparison prints something readable instead of dereferencing null.
  static std::string TextOf(const std::string& objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "<hidden>";
  }
  static bool Shown(const std::string& objectName) {
    return engine::GameObject::Find(objectName) != nullptr;
  }
  WeekSelect* Panel() { return engine::FindObjectOfType<WeekSelect>(); }

  // The ad threshold is a static that outlives the test, so it is put back here whether or not the
  // test changed it.
  void TearDown() override {
    GameConstants::minGamesBeforeMenuAds = savedMinGames_;
    RoadFixture::TearDown();
  }

  // One entry for each session started, in order. GoogleTest builds a new fixture for each test,
  // so it starts empty.
  std::vector<Visit> visits_;
  // Initialised when the fixture is constructed, before a test body can assign its own threshold.
  int savedMinGames_ = GameConstants::minGamesBeforeMenuAds;
};

TEST_F(StartupRoadTest, ANewPlayerGoesFromLaunchIntoTheFirstSongAndOnToAWeekTry) {
  ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
  EXPECT_EQ(tw_->activeSceneName(), "Loading");
  Shot("01-loading");
  ASSERT_TRUE(RunUntilScene("Home"));
  ASSERT_TRUE(LevelController::ins) << "made by Main";
  ASSERT_TRUE(AdsManager::ins);
  tw_.RunFor(0.6);
  Shot("02-home");
  AudioManager2* audio = AudioManager2::Instance();
  ASSERT_TRUE(audio && audio->musicSource && audio->musicSource->clip());
  EXPECT_EQ(audio->musicSource->clip()->name(), "menuTheme");
  EXPECT_TRUE(audio->musicSource->isPlaying());
  EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), 1);

  // First launch: play goes straight into the level controller's default song.
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("Game"));
  ASSERT_EQ(visits_.size(), 1u);
  EXPECT_EQ(visits_[0].mode, GameMode::StoryMode);
  EXPECT_EQ(visits_[0].songIndex, 0);
  EXPECT_FALSE(visits_[0].tryWeek);
  EXPECT_EQ(visits_[0].difficulty, DifficultMode::normal);

  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), 2);
  // Stored before the week panel opens, so the panel has a score to show; the check on
  // "HighScoreText" below expects the label made from the same 4321.
  engine::PlayerPrefs::SetInt("high_score_week-0", 4321);
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect"));
  tw_.RunFor(0.6);
  Shot("03-modeselect");
  // A hex escape in a literal runs on for as long as hex digits follow. Here the N ends `\x9c`; a
  // letter from A to F or a digit in that place would be swallowed into it.
  EXPECT_EQ(TextOf("ModeNORMAL"), "TH\xc6\xaf\xe1\xbb\x9cNG");
  EXPECT_FALSE(Shown("ModeEASY"));

  Tap("StoryButton");
  ASSERT_NE(Panel(), nullptr);
  Shot("04-week0");
  // The expected title and track come from the song data, so a change of catalogue does not break
  // the checks. The emptiness check must stay ahead of `week0[0]`.
  const std::vector<Song> week0 = LevelController::ins->GetWeekSong(0);
  ASSERT_FALSE(week0.empty());
  EXPECT_EQ(TextOf("WeekTitle"), engine::text::ToUpper(week0[0].singer));
  EXPECT_EQ(TextOf("Track0"), week0[0].songName);
  EXPECT_EQ(TextOf("HighScoreText"), HighScore::LabelText(4321));
  EXPECT_TRUE(Shown("StartGame"));
  EXPECT_FALSE(Shown("LockWeek"));
  EXPECT_FALSE(Shown("PrevWeek")) << "week 0 has no previous week";
  EXPECT_TRUE(Shown("NextWeek"));

  Tap("NextWeek");
  // Kept in a local because "PrevWeek" moves `currentWeek` back to 0. After the second "NextWeek"
  // the recorded visit must name this same week.
  const int lockedWeek = LevelController::ins->currentWeek;
  EXPECT_GT(lockedWeek, 0);
  EXPECT_TRUE(Shown("LockWeek")) << "only week 0 is open for a new player";
  EXPECT_FALSE(Shown("StartGame"));
  EXPECT_TRUE(Shown("PrevWeek"));
  Shot("05-week-locked");
  Tap("PrevWeek");
  EXPECT_EQ(LevelController::ins->currentWeek, 0);
  Tap("NextWeek");

  // A locked week is tried after a rewarded video.
  Tap("TryButton");
  ASSERT_TRUE(WatchAdToTheEnd()) << "the rewarded video shows and closes";
  // Bounded at about 1800 steps (30 s at 60 steps a second), so a scene that never changes ends in
  // the size check below, which prints the scene it stuck on. Steps spent inside `WatchAdToTheEnd`
  // are not counted in `t`.
  for (double t = 0; t < 30 && tw_->activeSceneName() == "ModeSelect"; t += 1.0 / 60) {
    tw_.Step();
    // An interstitial may be offered on the way out.
    auto* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    if (sim && sim->panelVisible()) WatchAdToTheEnd();
  }
  tw_.Step();  // the session starts on the frame after its scene loaded
  ASSERT_EQ(visits_.size(), 2u) << "still on " << tw_->activeSceneName();
  EXPECT_TRUE(visits_[1].tryWeek);
  EXPECT_EQ(visits_[1].week, lockedWeek);
  // Trying a week does not open it: the stored unlock is still 0 after the session.
  EXPECT_EQ(LevelController::GetWeekUnlock(), 0);
}

TEST_F(StartupRoadTest, StoryStartOfTheOpenWeekCarriesTheChosenDifficulty) {
  engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);  // not the first launch
  GameConstants::minGamesBeforeMenuAds = 1000;                     // no interstitials here
  ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
  ASSERT_TRUE(RunUntilScene("Home"));
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect"));
  // One step back from the normal difficulty that a new player starts with. It is chosen before
  // the week panel opens and must still hold when the session starts.
  Tap("PrevMode");
  EXPECT_EQ(TextOf("ModeEASY"), "D\xe1\xbb\x84");
  Tap("StoryButton");
  Tap("StartButton");
  ASSERT_TRUE(RunUntilScene("Game", 3));
  ASSERT_EQ(visits_.size(), 1u);
  EXPECT_EQ(visits_[0].mode, GameMode::StoryMode);
  EXPECT_EQ(visits_[0].week, 0);
  EXPECT_EQ(visits_[0].difficulty, DifficultMode::easy);
}

TEST_F(StartupRoadTest, BackButtonsAndTheBackKeyLeadBackTowardsTheTitle) {
  engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
  // Seen before, so the song list opens without its tutorial over it.
  engine::PlayerPrefs::SetInt("tutorial", 1);
  GameConstants::minGamesBeforeMenuAds = 1000;
  ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
  ASSERT_TRUE(RunUntilScene("Home"));
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect"));

  Tap("FreePlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelect", 3));
  tw_.RunFor(0.6);
  Shot("06-levelselect");
  Tap("BackButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect", 3));

  // Press and release get a step each, so that each is seen by a frame of its own and the next
  // call counts as a new press.
  auto backKey = [this] {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
    tw_.RunFor(0.3);  // past the touch guard of the press
  };
  tw_.RunFor(0.3);
  Tap("StoryButton");
  ASSERT_NE(Panel(), nullptr);
  backKey();
  EXPECT_EQ(Panel(), nullptr) << "the first back closes the week panel";
  EXPECT_EQ(tw_->activeSceneName(), "ModeSelect");
  backKey();
  ASSERT_TRUE(RunUntilScene("Home", 2)) << "the second returns to the title";

  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect"));
  Tap("FreePlayButton");
  ASSERT_TRUE(RunUntilScene("LevelSelect", 3));
  tw_.RunFor(0.3);
  backKey();
  EXPECT_TRUE(RunUntilScene("ModeSelect", 3)) << "back on the song list is its back button";
  tw_.RunFor(0.6);
  // Emptied right before the tap, so that the scenes visited above cannot decide where the back
  // button leads.
  SceneControllerBase::ClearHistoryForTests();
  Tap("BackButton");
  // With nothing in the run's scene history, back goes to the title behind the scene-change
  // overlay, and the history stays empty.
  ASSERT_TRUE(SceneLoading::HasInstance());
  ASSERT_TRUE(SceneLoading::Instance()->bg);
  // Looked at straight after the tap, while the change is still under way; running on to "Home"
  // first would miss the overlay.
  EXPECT_TRUE(SceneLoading::Instance()->bg->activeSelf());
  EXPECT_TRUE(RunUntilScene("Home", 3)) << "the mode selection's back button";
  EXPECT_TRUE(SceneControllerBase::sceneHistory().empty());
}

// The week panel closes on the back key at a tablet's shape (3:4) as on a phone's: it once
// stayed open at 768x1024.
class WeekPanelBackKeyTest : public StartupRoadTest,
                             public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  // The size is set before the base `SetUp`, so it is already in place while the fixture is being
  // prepared.
  void SetUp() override {
    screenSize_ = GetParam();
    StartupRoadTest::SetUp();
  }
};

TEST_P(WeekPanelBackKeyTest, TheBackKeyClosesTheWeekPanelAndThenLeaves) {
  engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
  ASSERT_TRUE(tw_->LoadSceneNow("ModeSelect"));
  tw_.RunFor(0.6);
  Tap("StoryButton");
  tw_.RunFor(0.5);
  ASSERT_NE(Panel(), nullptr);
  // The two passes make one key press: down, then up. A single press must close the panel and
  // leave the scene alone, hence the scene check below.
  for (bool down : {true, false}) {
    engine::Input::InjectKey(engine::KeyCode::Escape, down);
    tw_.Step();
  }
  tw_.RunFor(0.3);
  EXPECT_EQ(Panel(), nullptr) << "the back key closes the week panel";
  EXPECT_EQ(tw_->activeSceneName(), "ModeSelect") << "and does nothing more";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WeekPanelBackKeyTest,
                         testing::Values(engine::Vec2{540, 960}, engine::Vec2{768, 1024}),
                         [](const testing::TestParamInfo<engine::Vec2>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique. The casts to int keep a decimal point
                           // out, giving "540x960" and "768x1024".
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

TEST_F(StartupRoadTest, TheFirstPlayOpensTheRealPlaySession) {
  RegisterGameScenes(tw_.world(), engine::AppOptions{});  // the real "Game" again
  ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
  ASSERT_TRUE(RunUntilScene("Home"));
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("Game", 3));
  tw_.RunFor(0.5);
  GameController* session = engine::FindObjectOfType<GameController>();
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->level);
  auto played = session->level->currentSong();
  auto chosen = LevelController::ins->GetCurrentSong();
  ASSERT_TRUE(played && chosen);
  EXPECT_EQ(played->id, chosen->id) << "the session plays the level controller's song";
  EXPECT_TRUE(session->level->isStoryMode());
  EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), 1)
      << "one launch and one song count once";
  tw_.RunFor(1);
  EXPECT_FALSE(AlphaLoading::HasInstance()) << "the song is not left under the overlay";
  Shot("07-game");
}

TEST_F(StartupRoadTest, AStoryStartPlaysTheChosenWeekInTheRealSession) {
  RegisterGameScenes(tw_.world(), engine::AppOptions{});
  engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
  // With 0 stored, only week 0 is open, as the first test shows. Storing 1 lets "NextWeek" land on
  // a week that can be started without a video.
  engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, 1);
  GameConstants::minGamesBeforeMenuAds = 1000;
  ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
  ASSERT_TRUE(RunUntilScene("Home"));
  Tap("PlayButton");
  ASSERT_TRUE(RunUntilScene("ModeSelect"));
  Tap("NextMode");
  Tap("StoryButton");
  Tap("NextWeek");
  // Read after "NextWeek" has moved `currentWeek` and before the start, so `week.front()` is the
  // song the session is expected to open with.
  const std::vector<Song> week =
      LevelController::ins->GetWeekSong(LevelController::ins->currentWeek);
  ASSERT_FALSE(week.empty());
  Tap("StartButton");
  ASSERT_TRUE(RunUntilScene("Game", 3));
  // The session component starts on a frame after its scene has loaded, so its level is not looked
  // at right away.
  tw_.Step(2);
  GameController* session = engine::FindObjectOfType<GameController>();
  ASSERT_TRUE(session && session->level);
  auto played = session->level->currentSong();
  ASSERT_TRUE(played);
  EXPECT_EQ(played->id, week.front().id);
  // "NextMode" moved one step on from normal, the opposite way to the "PrevMode" test that ends at
  // easy.
  EXPECT_EQ(session->level->difficulty(), DifficultMode::hard);
  EXPECT_TRUE(session->level->isStoryMode());
}

}  // namespace
