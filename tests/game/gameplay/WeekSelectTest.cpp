/*
 * Checks how the week panel follows the level controller: its captions, its lock, start and step
 * objects, and its way past weeks without songs. Tests build a controller from week and singer
 * pairs, then a panel, and make the panel read the current week by activating it or calling
 * Refresh. The controller's currentWeek is the shared state: tests set it, and the step methods
 * move it. The unlocked week comes from the stored preferences, which are emptied before each
 * test.
 */
#include "game/gameplay/WeekSelect.h"

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/HighScoreLabel.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"

namespace {

// Stands in for the score label and records the keys it is given, so tests can check both which
// week was asked for and how often.
class FakeHighScore : public engine::Component, public IHighScoreLabel {
 public:
  std::vector<std::string> keys;
  void RefreshInfo(const std::string& key) override { keys.push_back(key); }
};

class WeekSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::ResetToDefaults();
    // The store is opened in the test world's own data folder and must be open before it can be
    // cleared.
    engine::PlayerPrefs::Open(world.dataDir());
    engine::PlayerPrefs::DeleteAll();
  }
  void TearDown() override { engine::PlayerPrefs::Close(); }

  // songs: (week, singer) per song, ids "s0", "s1", ...
  LevelController* Level(const std::vector<std::pair<int, std::string>>& songs) {
    engine::GameObject* go = engine::GameObject::Create("LevelController");
    // Kept inactive until songData is set, so that code run on activation already finds the songs.
    go->SetActive(false);
    auto* lc = go->AddComponent<LevelController>();
    auto data = std::make_shared<SongData>();
    for (std::size_t i = 0; i < songs.size(); ++i) {
      Song s;
      // Numbers run over the whole list, not per week: with weeks 0, 1, 1, the first song of week
      // 1 is "Track 1".
      s.id = "s" + std::to_string(i);
      s.songName = "Track " + std::to_string(i);
      s.singer = songs[i].second;
      s.week = songs[i].first;
      data->listSong.push_back(s);
    }
    lc->songData = data;
    go->SetActive(true);
    return lc;
  }

  // A panel with five track labels, built inactive so a test sets the week first.
  WeekSelect* Panel() {
    engine::GameObject* root = engine::GameObject::Create("WeekPanel");
    root->SetActive(false);
    panel = root->AddComponent<WeekSelect>();
    for (int i = 0; i < 5; ++i) {
      auto* text =
          engine::GameObject::Create("Track", root->transform())->AddComponent<engine::ui::Text>();
      // A marker text: a label still reading "old" was never filled.
      text->SetText("old");
      panel->listTracks.push_back(text);
    }
    panel->currentWeek =
        engine::GameObject::Create("Title", root->transform())->AddComponent<engine::ui::Text>();
    score =
        engine::GameObject::Create("HighScore", root->transform())->AddComponent<FakeHighScore>();
    panel->highScore = score;
    panel->gNextWeek = engine::GameObject::Create("Next", root->transform());
    panel->gPrevWeek = engine::GameObject::Create("Prev", root->transform());
    panel->gLockWeek = engine::GameObject::Create("Lock", root->transform());
    panel->gStartGame = engine::GameObject::Create("Start", root->transform());
    return panel;
  }

  // Reads each label's own flag, so the result does not depend on whether the panel above it is
  // active.
  std::vector<bool> TracksShown() const {
    std::vector<bool> out;
    for (auto& t : panel->listTracks) out.push_back(t->gameObject()->activeSelf());
    return out;
  }

  vktest::TestWorld world;
  // Set by Panel(), and null before that. The world owns the objects.
  WeekSelect* panel = nullptr;
  FakeHighScore* score = nullptr;
};

}  // namespace

TEST_F(WeekSelectTest, ShowsTheCurrentWeekWhenEnabled) {
  LevelController* lc = Level({{0, "cô lam"}, {1, "anh tùng"}, {1, "x"}, {1, "y"}, {2, "ông bão"}});
  lc->currentWeek = 1;
  Panel()->gameObject()->SetActive(true);
  // Week 1 has three songs, at places 1 to 3 of the list, so three labels are on and the two spare
  // ones are hidden.
  EXPECT_EQ(TracksShown(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(panel->listTracks[0]->text(), "Track 1");
  EXPECT_EQ(panel->listTracks[2]->text(), "Track 3");
  // The title is the singer of the week's first song in capitals. The accented letter must change
  // too, which plain ASCII upper-casing would not do.
  EXPECT_EQ(panel->currentWeek->text(), "ANH TÙNG");
  // A single key also shows that enabling the panel refreshed the score just once.
  EXPECT_EQ(score->keys, (std::vector<std::string>{"week-1"}));
}

TEST_F(WeekSelectTest, LockAndStepButtonsFollowTheWeek) {
  Level({{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}});
  Panel();
  // A week is locked when it is above the stored one: week 1 with 0 stored is locked, week 2 with
  // 2 stored is open. Start is the opposite of lock. Next goes off at the last week, 3, and prev
  // at the first, 0.
  struct Case {
    int week;
    int stored;
    bool next, prev, lock, start;
  } cases[] = {
      {0, 0, true, false, false, true},
      {1, 0, true, true, true, false},
      {2, 2, true, true, false, true},
      {3, 1, false, true, true, false},
  };
  for (const auto& c : cases) {
    engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, c.stored);
    LevelController::ins->currentWeek = c.week;
    // The panel's root is still inactive here, so Refresh is called directly.
    ASSERT_TRUE(panel->Refresh()) << c.week;
    EXPECT_EQ(panel->gNextWeek->activeSelf(), c.next) << c.week;
    EXPECT_EQ(panel->gPrevWeek->activeSelf(), c.prev) << c.week;
    EXPECT_EQ(panel->gLockWeek->activeSelf(), c.lock) << c.week;
    EXPECT_EQ(panel->gStartGame->activeSelf(), c.start) << c.week;
  }
}

TEST_F(WeekSelectTest, AWeekWithoutSongsLeavesThePanelAsItWas) {
  LevelController* lc = Level({{0, "a"}, {3, "b"}});
  Panel()->gameObject()->SetActive(true);
  lc->currentWeek = 2;
  EXPECT_FALSE(panel->Refresh());
  EXPECT_EQ(panel->listTracks[0]->text(), "Track 0");
  // The one key dates from activation on week 0. The failed refresh must not add another.
  EXPECT_EQ(score->keys.size(), 1u);
}

TEST_F(WeekSelectTest, SteppingSkipsWeeksWithoutSongs) {
  LevelController* lc = Level({{1, "a"}, {3, "b"}, {3, "c"}});
  lc->currentWeek = 1;
  Panel()->gameObject()->SetActive(true);
  // Week 2 has no songs, so one step goes from 1 to 3.
  panel->NextWeek();
  EXPECT_EQ(lc->currentWeek, 3);
  // Week 3 holds the songs at places 1 and 2, so its second label shows "Track 2".
  EXPECT_EQ(panel->listTracks[1]->text(), "Track 2");
  // At the highest week nothing moves.
  panel->NextWeek();
  EXPECT_EQ(lc->currentWeek, 3);
  panel->PrevWeek();
  EXPECT_EQ(lc->currentWeek, 1);
  // Below week 1 there is no week with songs: the panel and the controller stay on week 1.
  panel->PrevWeek();
  EXPECT_EQ(lc->currentWeek, 1);
  EXPECT_EQ(panel->listTracks[0]->text(), "Track 0");
}

// Level() is not called, so this also relies on no controller being left over from an earlier
// test.
TEST_F(WeekSelectTest, WithoutALevelControllerNothingIsShown) {
  vktest::LogCapture log;
  Panel()->gameObject()->SetActive(true);
  EXPECT_TRUE(log.Contains("no level controller"));
  EXPECT_EQ(panel->listTracks[0]->text(), "old");
  // No check follows: the call only has to return without a controller to step.
  panel->NextWeek();
}
