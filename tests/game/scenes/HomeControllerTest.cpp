/*
 * Drives the title screen's HomeController in a menu world: its start counts the launch, starts
 * the music and removes the old overlay, and EnterGame then picks the next scene from that count.
 * The stored count must therefore be set before MakeHome, and time is run by hand to get past the
 * delays.
 */
#include "game/ui/HomeController.h"

#include "MenuFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/AlphaLoading.h"
#include "game/core/AudioManager2.h"

namespace {

using menutest::MenuFixture;

class HomeControllerTest : public MenuFixture {
 protected:
  // The one step lets the component's start work run, so the launch is already counted on return.
  HomeController* MakeHome() {
    auto* home = engine::GameObject::Create("Home")->AddComponent<HomeController>();
    tw_.Step();
    return home;
  }
};

TEST_F(HomeControllerTest, EachStartCountsOneLaunchAndFlushesIt) {
  struct Case {
    int stored;  // -1: key absent
    int expected;
  } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {41, 42}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.stored >= 0) SetTimesPlayed(c.stored);
    auto* home = MakeHome();
    EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), c.expected) << c.stored;
    // Removed at once, so the next case runs with a single home.
    engine::Object::DestroyImmediate(home->gameObject());
  }
  // Flushed: a fresh store over the same file reads the same count.
  engine::PlayerPrefs::Close();
  // The 42 expected below is left by the last case, 41 plus one, so the order of the cases
  // matters.
  ASSERT_TRUE(engine::PlayerPrefs::Open(tw_.dataDir()));
  EXPECT_EQ(PlayCounters::Get(PlayCounters::kTimesPlayedGame), 42);
}

TEST_F(HomeControllerTest, StartPlaysTheMenuMusicAndLogsTheQualityLevel) {
  vktest::LogCapture log;
  MakeHome();
  tw_.RunFor(0.5);
  AudioManager2* audio = AudioManager2::Instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->musicSource);
  ASSERT_TRUE(audio->musicSource->clip());
  EXPECT_EQ(audio->musicSource->clip()->name(), "menuTheme");
  EXPECT_TRUE(audio->musicSource->isPlaying());
  EXPECT_TRUE(log.Contains("Quality setting Default"));
}

TEST_F(HomeControllerTest, StartTakesAwayTheOverlayOfThePreviousScreen) {
  AlphaLoading* overlay = AlphaLoading::Instance();
  ASSERT_NE(overlay, nullptr);
  overlay->StartLoading();
  // The reference turns false once the overlay is destroyed, which a raw pointer could not show.
  engine::Ref<AlphaLoading> ref(overlay);
  MakeHome();
  tw_.RunFor(0.7);
  EXPECT_FALSE(ref) << "the ended overlay is removed 0.5 s later";
}

TEST_F(HomeControllerTest, PlayLeadsToTheFirstSongOnlyOnTheFirstLaunch) {
  struct Case {
    int storedBefore;  // -1: new player
    const char* scene;
  } cases[] = {{-1, "Game"}, {0, "Game"}, {1, "ModeSelect"}, {7, "ModeSelect"}};
  // Start raises the count before EnterGame: a stored 0 is 1 by then and opens Game, a stored 1 is
  // 2 and opens ModeSelect.
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    if (c.storedBefore >= 0) SetTimesPlayed(c.storedBefore);
    auto* home = MakeHome();
    // Cleared here so that only loads caused by EnterGame are counted.
    loaded_.clear();
    home->EnterGame();
    EXPECT_TRUE(AlphaLoading::HasInstance()) << "the overlay covers the wait";
    tw_.RunFor(0.9);
    EXPECT_TRUE(loaded_.empty()) << "the scene changes only after 1 s";
    tw_.RunFor(0.2);
    ASSERT_EQ(loaded_.size(), 1u) << c.storedBefore;
    EXPECT_EQ(loaded_[0], c.scene) << c.storedBefore;
  }
}

TEST_F(HomeControllerTest, ASecondPressLoadsTheSameSceneAgain) {
  SetTimesPlayed(3);
  auto* home = MakeHome();
  loaded_.clear();
  home->EnterGame();
  tw_.RunFor(0.3);
  home->EnterGame();
  // Long enough for the 1 s waits of both presses; the number of loads is left open.
  tw_.RunFor(1.5);
  ASSERT_FALSE(loaded_.empty());
  for (const std::string& name : loaded_) EXPECT_EQ(name, "ModeSelect");
}

}  // namespace
