// Rules of the board a player sees: which opponent notes are shown, which picture each
// judgement shows, and when the camera turns to the side about to sing.
#include <cctype>

#include "PlaySessionFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/TextScoreBonusEffect.h"

using engine::TouchPhase;
using playtest::Note;
using playtest::PlaySession;

namespace {

struct OpponentCase {
  const char* name;
  std::vector<Note> notes;  // the last one is the opponent's note asked about
  const char* song;
  int displayOpNote;   // the setting
  int showInTutorial;  // ISOPNINTU
  bool shown;
};

void PrintTo(const OpponentCase& k, std::ostream* os) {
  *os << k.name;
}

class OpponentNotes : public PlaySession, public ::testing::WithParamInterface<OpponentCase> {};

}  // namespace

TEST_P(OpponentNotes, AreShownOnlyWellAfterThePlayersNoteWhenTheSettingAndSongAllowIt) {
  const OpponentCase& k = GetParam();
  engine::PlayerPrefs::SetInt("isDisplayOpNote", k.displayOpNote);
  GameConstants::chartParseSwitch = k.showInTutorial;
  Begin(k.notes, 120, 12, {k.song});
  UntilPlaying();
  const int id = static_cast<int>(k.notes.size());
  for (int i = 0; i < 600 && !BoxById(id); ++i) world.Step();
  ASSERT_NE(BoxById(id), nullptr);
  ASSERT_TRUE(BoxById(id)->isOpponent);
  EXPECT_EQ(BoxById(id)->isShowNote, k.shown);
  EXPECT_EQ(BoxById(id)->icon->enabled(), k.shown) << "a hidden box is not drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpponentNotes,
    ::testing::Values(
        // The player's note at 1.0 holds for 0.3 s: it ends at 1.3.
        OpponentCase{"gap over half a second",
                     {{1.0f, 0, true, 0.3f}, {1.9f, 1, false}},
                     "song",
                     1,
                     0,
                     true},
        OpponentCase{"gap under half a second",
                     {{1.0f, 0, true, 0.3f}, {1.7f, 1, false}},
                     "song",
                     1,
                     0,
                     false},
        OpponentCase{"no player note before", {{1.0f, 1, false}}, "song", 1, 0, true},
        OpponentCase{"setting off", {{1.0f, 0}, {3.0f, 1, false}}, "song", 0, 0, false},
        OpponentCase{"tutorial", {{1.0f, 0}, {3.0f, 1, false}}, "tutorial", 1, 0, false},
        OpponentCase{"tutorial, switched on remotely",
                     {{1.0f, 0}, {3.0f, 1, false}},
                     "tutorial",
                     1,
                     1,
                     true}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

class Judgements : public PlaySession {};

TEST_F(Judgements, EachHitShowsItsOwnPictureInItsColour) {
  struct Case {
    float distance;  // box anchor minus tap line when the touch lands
    HitJudgement expected;
  } cases[] = {{0.0f, HitJudgement::PERFECT},
               {-1.5f, HitJudgement::GOOD},
               {-3.0f, HitJudgement::COOL},
               {-4.6f, HitJudgement::BAD}};
  // Far below the line only a long box is still under the finger: the last two are long.
  Begin({{1.0f, 0}, {2.0f, 1}, {3.0f, 2, true, 1.0f}, {5.0f, 3, true, 1.0f}}, 120, 12);
  UntilPlaying();
  TextScoreBonusEffect* effect = c->mapData->textScoreBonusEffect.get();
  ASSERT_NE(effect, nullptr);
  struct Picture {
    HitJudgement j;
    engine::GameObject* picture;
    engine::Color colour;
  } pictures[] = {{HitJudgement::PERFECT, effect->gTextPerfect.get(), effect->colorEffectPerfect},
                  {HitJudgement::GOOD, effect->gTextGood.get(), effect->colorEffectGood},
                  {HitJudgement::COOL, effect->gTextCool.get(), effect->colorEffectCool},
                  {HitJudgement::BAD, effect->gTextBad.get(), effect->colorEffectBad}};
  for (auto& p : pictures) ASSERT_NE(p.picture, nullptr);
  int id = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.expected));
    // The touch is read by the next frame, after one more move of the board.
    UntilBoxAt(id, k.distance + 2 * c->boxSpeed / 60.0f);
    BoxBase* b = BoxById(id);
    ASSERT_NE(b, nullptr);
    Touch(id, TouchPhase::Began, b->lane);
    world.Step();
    Touch(id, TouchPhase::Ended, b->lane);
    world.Step();
    EXPECT_EQ(effect->lastJudgement, k.expected);
    for (auto& p : pictures) {
      EXPECT_EQ(p.picture->activeSelf(), p.j == k.expected)
          << "picture of judgement " << static_cast<int>(p.j);
      if (p.j == k.expected) {
        EXPECT_EQ(effect->mainText->style.color.r, p.colour.r);
        EXPECT_EQ(effect->mainText->style.color.g, p.colour.g);
      }
    }
    ++id;
  }
}

struct CameraCase {
  const char* name;
  std::vector<Note> notes;
  float windowA, windowB;  // MINTCF, MINDCF
  float turnsAt;           // song time of the turn to the opponent
};

void PrintTo(const CameraCase& k, std::ostream* os) {
  *os << k.name;
}

class CameraLookAhead : public PlaySession, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraLookAhead, TurnsAheadOnlyForAFarEnoughNextNoteAndNotTooSoonAfterATurn) {
  const CameraCase& k = GetParam();
  GameConstants::playTimeWindowA = k.windowA;
  GameConstants::playTimeWindowB = k.windowB;
  Begin(k.notes, 120, 12);
  UntilPlaying();
  // The first note turns the camera to the player's side; then watch for the turn away.
  bool onPlayer = false;
  float turned = -1;
  for (int i = 0; i < 600 && turned < 0; ++i) {
    world.Step();
    if (!c->focusOnOpponent) onPlayer = true;
    if (onPlayer && c->focusOnOpponent) turned = c->musicController->GetCurrentTimePlay();
  }
  ASSERT_TRUE(onPlayer);
  EXPECT_NEAR(turned, k.turnsAt, 2.5f / 60);
}

// Player notes every 0.3 s from 1.0 s up to `last`, then the opponent's at `others`; close
// enough that each box still has the one before it on the board.
std::vector<Note> Run(float last, std::vector<float> others) {
  std::vector<Note> notes;
  int lane = 0;
  for (float t = 1.0f; t < last + 0.01f; t += 0.3f) notes.push_back({t, lane++ % 4});
  for (float t : others) notes.push_back({t, lane++ % 4, false});
  return notes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLookAhead,
    ::testing::Values(
        // The last player note looks ahead to the opponent's, 3.2 units above it.
        CameraCase{"far next note", Run(2.5f, {2.9f}), 1, 1, 2.5f},
        // 0.4 units above: too near to look ahead; the turn comes with the opponent's note.
        CameraCase{"near next note", Run(2.5f, {2.55f}), 1, 1, 2.55f},
        // Under a second after the first note's turn: no turn until a second has gone by.
        CameraCase{"too soon after a turn", Run(1.3f, {1.7f, 1.9f, 2.3f}), 1, 1, 2.3f},
        // With a shorter least time between turns the same notes do look ahead.
        CameraCase{"shorter least time", Run(1.3f, {1.7f, 1.9f, 2.3f}), 0.2f, 1, 1.3f},
        // With a larger least gap the far note is near.
        CameraCase{"larger least gap", Run(2.5f, {2.9f}), 1, 4, 2.9f}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });
