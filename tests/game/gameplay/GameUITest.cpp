// The play HUD: score line, count-down, play and story modes, pause panel,
// the replay screen and the replay-after-ad action.
#include <gtest/gtest.h>

#include "PlaySessionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameUI.h"

using engine::GameObject;

namespace {

// Counts score write-backs around the real level.
struct CountingLevel : ISessionLevel {
  // The level that was in place before; every call is passed on to it, so the session behaves as
  // it would without the wrapper.
  std::shared_ptr<ISessionLevel> inner;
  // The arguments of AddScore in call order. Its size tells how often a score was banked, which
  // the stored best alone could not show.
  std::vector<int> added;
  explicit CountingLevel(std::shared_ptr<ISessionLevel> i) : inner(std::move(i)) {}
  std::optional<Song> currentSong() const override { return inner->currentSong(); }
  int currentSongId() const override { return inner->currentSongId(); }
  DifficultMode difficulty() const override { return inner->difficulty(); }
  bool isStoryMode() const override { return inner->isStoryMode(); }
  bool isSwapCharacter() const override { return inner->isSwapCharacter(); }
  void SetSwapCharacter(bool on) override { inner->SetSwapCharacter(on); }
  void AddScore(int score) override {
    added.push_back(score);
    inner->AddScore(score);
  }
  std::optional<Song> NextSong() override { return inner->NextSong(); }
  std::optional<Song> PreviousSong() override { return inner->PreviousSong(); }
  bool CanUnlockSong() const override { return inner->CanUnlockSong(); }
};

// Thousands are separated by commas, and the accuracy carries no trailing zeros: 100.0f prints as
// 100, while 66.66f keeps both decimals.
TEST(GameUIScoreLine, WritesTotalsGroupedAndAccuracyInShortestForm) {
  struct Case {
    long long total;
    int misses;
    float accuracy;
    const char* line;
  } cases[] = {
      {1000 + 234, 0, 100.0f, "Ca | Bai\n Score:1,234 | Misses:0 | Accuracy:100%"},
      {0, 0, 100.0f, "Ca | Bai\n Score:0 | Misses:0 | Accuracy:100%"},
      {1234567, 1, 66.66f, "Ca | Bai\n Score:1,234,567 | Misses:1 | Accuracy:66.66%"},
      {5, 12, 0.0f, "Ca | Bai\n Score:5 | Misses:12 | Accuracy:0%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameUI::ScoreLine("Ca", "Bai", c.total, c.misses, c.accuracy), c.line);
}

class GameUICountDown : public ::testing::Test {
 protected:
  vktest::TestWorld world;
};

// The five steps count an index down from 3, and a picture shows only if the list has that index.
// With two pictures the first two steps (3 and 2) show nothing, then 1 and 0 appear, and the fifth
// step clears the last one.
TEST_F(GameUICountDown, ShowsTheLastPictureFirstAndPlaysFiveIntroSounds) {
  struct Case {
    int pictures;
    // Index of the active picture at each of the five steps (-1: none).
    std::vector<int> shown;
  } cases[] = {{4, {3, 2, 1, 0, -1}}, {2, {-1, -1, 1, 0, -1}}, {0, {-1, -1, -1, -1, -1}}};
  for (const auto& c : cases) {
    GameObject* o = GameObject::Create("GameUI");
    auto* hud = o->AddComponent<GameUI>();
    hud->gStartGameCountDown = GameObject::Create("CountDown", o->transform());
    hud->gStartGameCountDown->SetActive(false);
    for (int k = 0; k < c.pictures; ++k)
      hud->listCountDown.push_back(GameObject::Create("n" + std::to_string(k), o->transform()));
    std::vector<std::string> sounds;
    std::vector<int> shown;
    std::vector<double> at;
    // The sound hook doubles as the probe. It runs inside each step, after the pictures have been
    // switched, so the time and the active picture are sampled at the very moment of the sound.
    hud->sound.byName = [&](const std::string& n) {
      sounds.push_back(n);
      at.push_back(engine::Time::timeAsDouble());
      // Stays -1 when no picture is active and becomes -2 when more than one is, a value that
      // matches no expected index. Two pictures showing at once therefore fail the comparison.
      int active = -1;
      for (int k = 0; k < c.pictures; ++k)
        if (hud->listCountDown[k]->activeSelf()) active = active == -1 ? k : -2;
      shown.push_back(active);
    };
    world.Step();
    // Read right before the count begins, so that the recorded times can be checked as offsets
    // from it.
    const double start = engine::Time::timeAsDouble();
    hud->StartGameCount();
    EXPECT_TRUE(hud->gStartGameCountDown->activeSelf());
    // 2.4 s lies just before the fifth step at 2.5 s, and the further 0.2 s below lies just after
    // it. The two checks thus pin the hiding of the box to the last step.
    world.RunFor(2.4);
    EXPECT_TRUE(hud->gStartGameCountDown->activeSelf()) << "shown through the whole count";
    world.RunFor(0.2);
    // Steps fall at 0.5, 1.0, 1.5, 2.0 and 2.5 s (within a frame or two).
    ASSERT_EQ(at.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(at[k] - start, 0.5 * (k + 1), 0.04) << k;
    EXPECT_EQ(sounds, (std::vector<std::string>{"intro1", "intro2", "intro3", "intro4", "intro5"}));
    EXPECT_EQ(shown, c.shown) << c.pictures;
    EXPECT_FALSE(hud->gStartGameCountDown->activeSelf()) << "hidden right after the last step";
    // The sound hook holds references to this pass's vectors, so the HUD has to go before they
    // leave scope. It also keeps one case's HUD from running during the next.
    engine::Object::DestroyImmediate(o);
  }
}

// A running session of three notes with a HUD attached. A test calls Start itself before it uses
// hud or counting, which are null until then.
class GameUISession : public playtest::PlaySession {
 protected:
  void Start() {
    Begin({{1.0f, 0}, {2.0f, 1}, {3.0f, 2}});
    ASSERT_FALSE(c->sessionEnded);
    GameObject* o = GameObject::Create("GameUI");
    hud = o->AddComponent<GameUI>();
    hud->textInfo = GameObject::Create("Info", o->transform())->AddComponent<engine::ui::Text>();
    hud->gButtonSkip = GameObject::Create("Skip", o->transform());
    hud->listStartGame = {GameObject::Create("Pause", o->transform()),
                          GameObject::Create("Health", o->transform())};
    // A silent hook by default; tests that listen to the count-down put their own in its place.
    hud->sound.byName = [](const std::string&) {};
    c->gameUI = hud;
    // The wrapper has to take the present level before it replaces it in the controller. From then
    // on the session's score write-backs pass through the wrapper.
    counting = std::make_shared<CountingLevel>(c->level);
    c->level = counting;
    // The scene builds nothing and only counts, so a replay shows up as one more reload.
    world->RegisterScene("Game", [this] { ++reloads; });
  }
  GameUI* hud = nullptr;
  std::shared_ptr<CountingLevel> counting;
  int reloads = 0;
};

// Two hits and one miss make 2 / 3 = 66.666 percent, which is cut to 66.66 and not rounded to
// 66.67.
TEST_F(GameUISession, ScoreLineReadsTheSessionAndItsSong) {
  Start();
  c->score = 234;
  c->missCount = 1;
  c->hitCount = 2;
  hud->UpdateScoreInfo();
  EXPECT_EQ(hud->textInfo->text(), "singer | song\n Score:234 | Misses:1 | Accuracy:66.66%");
}

// The skip button is the opposite of the play objects: it shows during the story while they are
// hidden, and EndAnimation swaps both back. The tap area belongs to the controller, yet it follows
// the same switch.
TEST_F(GameUISession, StoryModeHidesPlayObjectsAndTheTapLineUntilPlayModeReturns) {
  Start();
  ASSERT_TRUE(c->tTapArea);
  hud->StartAnimation();
  EXPECT_TRUE(hud->gButtonSkip->activeSelf());
  for (auto& o : hud->listStartGame) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(c->tTapArea->gameObject()->activeSelf());
  hud->EndAnimation();
  EXPECT_FALSE(hud->gButtonSkip->activeSelf());
  for (auto& o : hud->listStartGame) EXPECT_TRUE(o->activeSelf());
  EXPECT_TRUE(c->tTapArea->gameObject()->activeSelf());
}

// Pressing play does not resume the session at once. The panel goes immediately, the state becomes
// PREPARING, and play goes on only after the count-down.
TEST_F(GameUISession, PauseShowsThePanelAndPlayHidesItBeforeTheSessionResumes) {
  Start();
  UntilPlaying();
  GameObject* panel = GameObject::Create("PausePanel");
  panel->SetActive(false);
  hud->OnPauseButtonClick(panel);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(c->gameState, PlayState::PAUSE);
  // Starts as true so that the later check also fails if no sound was heard. The first sound is
  // due after 0.5 s, within the 1.0 s that is run.
  bool panelDuringCountDown = true;
  hud->sound.byName = [&](const std::string&) { panelDuringCountDown = panel->activeSelf(); };
  hud->OnPauseScreenPlayButtonClick(panel);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(c->gameState, PlayState::PREPARING);
  world.RunFor(1.0);
  EXPECT_FALSE(panelDuringCountDown);
  UntilPlaying();
}

// Pauses twice, the second time while the resume's count-down is still running. That count has to
// be dropped and not merely hidden, or its remaining steps would go on under the panel.
TEST_F(GameUISession, APauseDuringTheCountDownTakesItsPicturesAndSoundsAway) {
  Start();
  GameObject* box = GameObject::Create("CountDown");
  box->SetActive(false);
  hud->gStartGameCountDown = box;
  std::vector<std::string> sounds;
  hud->sound.byName = [&](const std::string& n) { sounds.push_back(n); };
  GameObject* panel = GameObject::Create("PausePanel");
  panel->SetActive(false);
  UntilPlaying();
  hud->OnPauseButtonClick(panel);
  hud->OnPauseScreenPlayButtonClick(panel);
  // 1.2 s covers the steps at 0.5 and 1.0 s but not the one at 1.5 s, hence exactly two sounds.
  world.RunFor(1.2);
  ASSERT_TRUE(box->activeSelf()) << "the resume's count-down shows";
  ASSERT_EQ(sounds.size(), 2u);

  hud->OnPauseButtonClick(panel);
  ASSERT_EQ(c->gameState, PlayState::PAUSE) << "paused again during that count-down";
  EXPECT_FALSE(box->activeSelf());
  // Longer than a whole count of 2.5 s, so any step left over from the stopped one would have been
  // heard by now.
  world.RunFor(3.0);
  EXPECT_EQ(sounds.size(), 2u) << "no count under the pause panel";
  hud->OnPauseScreenPlayButtonClick(panel);
  UntilPlaying();
  // Guards the index below: the third sound is the first one of the new count.
  ASSERT_GT(sounds.size(), 2u);
  EXPECT_EQ(sounds[2], "intro1") << "the resume counts from the start";
}

// Showing the screen leaves the session open, as the player still has to choose. Without a screen
// there is nothing to choose from, so the same call ends the game.
TEST_F(GameUISession, ReplayScreenIsShownOrTheGameEndsWithoutOne) {
  Start();
  GameObject* screen = GameObject::Create("Replay");
  screen->SetActive(false);
  hud->gReplayScreen = screen;
  hud->ShowReplayScreen();
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(c->sessionEnded);
  hud->gReplayScreen = nullptr;
  hud->ShowReplayScreen();
  EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
  EXPECT_TRUE(c->sessionEnded);
}

// NoService stands for a HUD whose showRewarded hook was left unset, which has to end like a
// failed ad.
enum class AdOutcome { Success, Fail, Skip, NoService };

class GameUIReplayAd : public GameUISession, public ::testing::WithParamInterface<AdOutcome> {};

TEST_P(GameUIReplayAd, BanksTheScoreThenReloadsOrEndsTheGame) {
  using Outcome = AdOutcome;
  const Outcome outcome = GetParam();
  {
    Start();
    c->score = 70;
    // The hook answers before it returns and calls exactly one of its three callbacks, so the
    // outcome is settled within ShowAdsRewardToRevival.
    if (outcome != Outcome::NoService)
      hud->ads.showRewarded = [outcome](auto success, auto fail, auto skip) {
        if (outcome == Outcome::Success) success();
        if (outcome == Outcome::Fail) fail();
        if (outcome == Outcome::Skip) skip();
      };
    hud->ShowAdsRewardToRevival();
    // Gives a requested scene load the frames it needs to run before the reloads are counted.
    world.Step(2);
    EXPECT_EQ(counting->added, std::vector<int>{70}) << "banked once, whatever the outcome";
    if (outcome == Outcome::Success) {
      EXPECT_EQ(reloads, 1);
    } else {
      // Ending the game is also a place where the score is banked, so these outcomes reach the
      // banking twice. The list above still has to hold a single 70.
      EXPECT_EQ(reloads, 0);
      EXPECT_EQ(c->gameState, PlayState::GAME_OVER);
      EXPECT_TRUE(c->sessionEnded);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GameUIReplayAd,
                         ::testing::Values(AdOutcome::Success, AdOutcome::Fail, AdOutcome::Skip,
                                           AdOutcome::NoService));

// Two paths lead to the end of the game here, gameOver itself and the failed ad. The second has to
// find the score already banked, or the list would read 55, 55.
TEST_F(GameUISession, AGameOverReachedTwiceBanksTheScoreOnce) {
  Start();
  c->score = 55;
  c->gameState = PlayState::GAME_OVER;
  c->gameOver();  // the revival screen declined
  hud->ads.showRewarded = [](auto, auto fail, auto) { fail(); };
  hud->ShowAdsRewardToRevival();  // and the HUD's ad failed after it
  EXPECT_EQ(counting->added, std::vector<int>{55});
}

}  // namespace
