// The play session's haptics reach a game controller while the VIBRATION setting is on.
#include "PlaySessionFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/platform/haptics/VirtualController.h"

using engine::TouchPhase;
using playtest::Note;
using playtest::PlaySession;

class PlayHaptics : public PlaySession, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayHaptics, AHitAndALossRumbleTheControllerOnlyWithVibrationOn) {
  const bool vibration = GetParam();
  engine::PlayerPrefs::SetInt("isVibration", vibration ? 1 : 0);
  vktest::VirtualController pad;
  ASSERT_TRUE(pad.attached()) << SDL_GetError();
  // One note to hit, then enough unhit ones for health to run out.
  std::vector<Note> notes{{1.0f, 0}};
  for (int i = 0; i < 10; ++i) notes.push_back({1.4f + 0.3f * i, i % 4});
  Begin(notes);
  UntilPlaying();
  UntilBoxAt(1, 0.05f);
  Touch(1, TouchPhase::Began, 0);
  world.Step();
  Touch(1, TouchPhase::Ended, 0);
  world.Step();
  ASSERT_TRUE(BoxById(1) == nullptr || BoxById(1)->isTouched);
  const int afterHit = pad.started();
  for (int i = 0; i < 600 && c->gameState != PlayState::GAME_OVER; ++i) world.Step();
  ASSERT_EQ(c->gameState, PlayState::GAME_OVER);
  if (!vibration) {
    EXPECT_EQ(pad.started(), 0);
    return;
  }
  EXPECT_EQ(afterHit, 1) << "the hit";
  ASSERT_EQ(pad.started(), 2) << "the loss; misses of boxes themselves do not rumble";
  EXPECT_EQ(pad.rumbles.back().low, 0xFFFF) << "health running out is the heavy one";
  EXPECT_LT(pad.rumbles.front().low, pad.rumbles.back().low);
}

INSTANTIATE_TEST_SUITE_P(Vibration, PlayHaptics, ::testing::Values(true, false));

// Opening the controller subsystems takes milliseconds: a song does it while its stage is
// built, so the first hit does not wait for it.
TEST_F(PlaySession, TheControllerIsReadyBeforeTheFirstNoteWithVibrationOn) {
  engine::Haptics::Shutdown();
  engine::PlayerPrefs::SetInt("isVibration", 1);
  Begin({{1.0f, 0}});
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  engine::Haptics::Shutdown();
}
