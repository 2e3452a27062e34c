// Beat ticks, chart rows handed out in time, bonus caps, stars and the song end.
#include <gtest/gtest.h>

#include <vector>

#include "PlaySessionFixture.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/BPMTick.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/TickReceiver.h"

namespace {

// Runs a real MusicController against a song clock the test owns. The controller reads the clock
// field through clockOverride, so a test either assigns a song time directly or lets Play move it
// in step with the world's frames. Load replaces the chart and resets the controller, and each
// beat event stores the clock value it came at, so beats can be compared with the times they were
// due.
class MusicControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The constants are static and some tests below overwrite the latencies, so each test starts
    // from the defaults to stay independent of the order they run in.
    GameConstants::ResetToDefaults();
    music = engine::GameObject::Create("music")->AddComponent<MusicController>();
    music->clockOverride = [this] { return clock; };
    music->onBPMTick.Add([this](int) { beats.push_back(clock); });
  }
  void Load(const std::vector<playtest::Note>& notes, int bpm, int numNote = -1) {
    music->levelData = ChartData::FromText("song", playtest::ChartJson(notes, bpm, numNote));
    // Integer arithmetic that needs the chart's noteCount, so it comes after the chart is
    // assigned: 10 notes give 1500 / 400 = 3, the fraction dropped.
    music->maxNoteBonus = (music->levelData.noteCount * 150) / 400;
    music->resetData();
  }
  // Advances the song clock with the frames while the music plays.
  void Play(double seconds) {
    music->canStartGame = true;
    // Adding 0.5 rounds to the nearest frame, so 1.9 s is 114 frames even if the product lands a
    // hair below 114.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the step, so a beat raised in this frame is recorded with the same
      // time the controller saw.
      clock += 1.0 / 60.0;
      world.Step();
    }
  }
  vktest::TestWorld world;
  MusicController* music = nullptr;
  double clock = 0;
  std::vector<double> beats;
};

struct Counter : engine::Component, ITickReceiver {
  int ticks = 0;
  void Tick(int) override { ++ticks; }
};

}  // namespace

TEST_F(MusicControllerTest, BeatsFollowTheShiftedClockOncePerBeat) {
  // The arrival offsets as a remote configuration may send them.
  GameConstants::audioLatencyA = 0.05f;
  // Together the offsets put the first beat at 0.05 + 0.175 = 0.225 s, and 120 beats a minute add
  // 0.5 s each time. Play ends at about 2.0 s, before the fifth beat at 2.225.
  GameConstants::audioLatencyB = 0.175f;
  Load({{1, 0}}, 120);
  clock = 0.1;  // music audible
  Play(1.9);
  ASSERT_GE(beats.size(), 4u);
  const double expected[] = {0.225, 0.725, 1.225, 1.725};
  for (int i = 0; i < 4; ++i) {
    // A beat may only come in the first frame after its due time. The 1e-9 absorbs the rounding of
    // many added sixtieths.
    EXPECT_GT(beats[i], expected[i]) << i;
    EXPECT_LT(beats[i], expected[i] + 1.0 / 60.0 + 1e-9) << i;
  }
  EXPECT_EQ(beats.size(), 4u);
}

TEST_F(MusicControllerTest, WithoutOffsetsBeatsComeOnTheHeardBeat) {
  Load({{1, 0}}, 120);
  clock = 0.1;
  Play(1.9);
  // The beat at 0 is due as soon as the music is heard; then every half second.
  ASSERT_EQ(beats.size(), 4u);
  // beats[0] is the immediate one, so the loop compares from beats[1] on.
  const double expected[] = {0.5, 1.0, 1.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(beats[i + 1], expected[i]) << i;
    EXPECT_LT(beats[i + 1], expected[i] + 1.0 / 60.0 + 1e-9) << i;
  }
}

TEST_F(MusicControllerTest, NoBeatIsSkippedAtHighTempo) {
  GameConstants::audioLatencyA = 0.05f;
  GameConstants::audioLatencyB = 0.175f;
  Load({{1, 0}}, 300);  // a beat every 0.2 s
  clock = 0.1;
  Play(10);
  // Beats at 0.225 + 0.2 k up to the clock reached.
  const int due = static_cast<int>((clock - 0.225) / 0.2) + 1;
  // The clock reaches about 10.1, and (10.1 - 0.225) / 0.2 = 49.4 is cut to 49; the added 1 counts
  // the beat at 0.225 itself, which makes 50.
  EXPECT_EQ(static_cast<int>(beats.size()), due);
}

TEST_F(MusicControllerTest, ATempoOfZeroHasNoBeat) {
  // A beat length of 60 / bpm has no finite value here, so the controller must stay silent for the
  // whole three seconds.
  Load({{1, 0}}, 0);
  clock = 0.1;
  Play(3);
  EXPECT_TRUE(beats.empty());
}

TEST_F(MusicControllerTest, TickObjectsFollowTheBeatAndAreSubscribedOnce) {
  engine::GameObject* follower = engine::GameObject::Create("follower");
  Counter* counter = follower->AddComponent<Counter>();
  music->listTick.emplace_back(follower);
  // The follower is registered both through listTick and by hand. A double subscription would give
  // two ticks for each recorded beat.
  music->Subscribe(follower);  // before Start as well: still one subscription
  Load({{1, 0}}, 120);
  clock = 0.1;
  Play(1.3);
  EXPECT_EQ(music->subscriptionCount(), 1u);
  EXPECT_EQ(counter->ticks, static_cast<int>(beats.size()));
}

TEST_F(MusicControllerTest, RowsAreHandedOutOnceWhenDue) {
  Load({{1, 0}, {1.5f, 1}, {3, 2}}, 120);
  EXPECT_FALSE(music->TakeNextRow(0.5f));
  // A row is due at exactly its start time, not only after it.
  auto first = music->TakeNextRow(1.0f);
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ((*first)[0].startTime, 1);
  EXPECT_FALSE(music->TakeNextRow(1.0f)) << "the next row is not due yet";
  EXPECT_TRUE(music->TakeNextRow(1.6f));
  EXPECT_TRUE(music->TakeNextRow(5));
  EXPECT_FALSE(music->TakeNextRow(99)) << "past the last segment";
  music->resetData();
  EXPECT_TRUE(music->TakeNextRow(1.0f)) << "a reset hands the chart out again";
}

TEST_F(MusicControllerTest, AMissingChartHandsOutNothing) {
  // The chart is assigned without Load, as there is no text to parse.
  music->levelData = ChartData("nothing-here", "nothing-here");
  music->resetData();
  EXPECT_FALSE(music->TakeNextRow(100));
}

TEST_F(MusicControllerTest, BonusHandoutsAreCappedByTheNoteCount) {
  struct Case {
    // 400 * 150 / 400 = 150, 10 gives 3.75 cut to 3, and 2 gives 0.75 cut to 0, so a very short
    // chart hands out no bonus.
    int notes, cap;
  } cases[] = {{400, 150}, {10, 3}, {2, 0}};
  for (auto& k : cases) {
    // The chart holds one real note; its declared note count is what sets the cap.
    Load({{1, 0}}, 120, k.notes);
    EXPECT_EQ(music->maxNoteBonus, k.cap);
    int handed = 0;
    // The loop can ask up to 1000 times, far beyond the largest cap of 150, so it is the
    // controller that has to stop it.
    for (float t = 0; t < 10000 && music->getNextNotesBonusTime(t); t += 10) ++handed;
    EXPECT_EQ(handed, k.cap) << k.notes;
  }
}

TEST_F(MusicControllerTest, BonusGroupsCarryTwoToFourDefaultBoxes) {
  // 40 declared notes give a cap of 40 * 150 / 400 = 15, so all ten requests below stay within it.
  Load({{1, 0}}, 120, 40);
  for (int i = 0; i < 10; ++i) {
    auto row = music->getNextNotesBonusTime(1000.0f * (i + 1));
    ASSERT_TRUE(row);
    EXPECT_GE(row->size(), 2u);
    EXPECT_LE(row->size(), 4u);
    EXPECT_FLOAT_EQ((*row)[0].sizeY, 1.6f);
    EXPECT_EQ((*row)[0].notes[0].noteId, -1);
  }
}

TEST_F(MusicControllerTest, RevivalRewindCountsTheGroupsBeforeATime) {
  // Three groups start before 3.5 and the one at 9 does not, hence the count of 3.
  Load({{1, 0}, {2, 1}, {3, 2}, {9, 3}}, 120);
  // Before the first frame the frame time is 0; the rewind must still end.
  EXPECT_EQ(music->resetDataForRevival(3.5f), 3);
  EXPECT_TRUE(music->CanStartGame());
}

TEST_F(MusicControllerTest, StarsComeFromTheSongClock) {
  music->songLength = 100;
  clock = 98;
  // The argument is the same in both calls, so only the clock can turn two stars into three.
  EXPECT_EQ(music->GetGameStarByNotePass(0), 2);
  clock = 99;
  EXPECT_EQ(music->GetGameStarByNotePass(0), 3);
}

TEST_F(MusicControllerTest, TheSongEndsJustBeforeTheClipDoes) {
  Load({{1, 0}}, 120);
  world.Step();
  // With a length of 10, new boxes stop somewhere between 8.5 and 8.9 and the song ends between
  // 8.9 and 9.9, so there is a stretch in which the last boxes can still be played.
  music->songLength = 10;
  clock = 8.5;
  EXPECT_FALSE(music->CheckEndSong());
  EXPECT_TRUE(music->CanGenerateNextNote());
  clock = 8.9;
  EXPECT_FALSE(music->CheckEndSong());
  EXPECT_FALSE(music->CanGenerateNextNote()) << "no more boxes in the last second";
  clock = 9.9;
  EXPECT_TRUE(music->CheckEndSong());
  // The clock still stands at 9.9, so comparing it with a length of zero alone would end the song
  // at once.
  music->songLength = 0;
  EXPECT_FALSE(music->CheckEndSong()) << "no music, no end";
}

// ChartName is static and needs no controller or world, so this is a plain test without the
// fixture.
TEST(MusicControllerChart, ChartNamesCarryTheDifficulty) {
  Song s("id", "file", "n", "s", true, false, true, true);
  EXPECT_EQ(MusicController::ChartName(s, DifficultMode::normal), "file");
  EXPECT_EQ(MusicController::ChartName(s, DifficultMode::easy), "file-easy");
  EXPECT_EQ(MusicController::ChartName(s, DifficultMode::hard), "file-hard");
}
