// The small motions of the menu screens, seen in the running scenes: what turns, what comes
// in when a screen opens, what pulses and what sways.
#include <cmath>
#include <functional>
#include <string>

#include "RoadFixture.h"
#include "engine/core/World.h"
#include "game/catalogue/MainUI.h"
#include "game/core/GameStatic.h"
#include "game/ui/GameResult.h"

namespace {

using engine::Vec3;
using menutest::RoadFixture;

// Loads real menu scenes on the manual clock, takes a copy of an object's transform early on, lets
// time run and compares the copy with the live transform. Names such as Title and Disc recur
// across screens, so the lookup can be narrowed by an ancestor's name, and it considers only
// active objects.
class ScreenMotionsTest : public RoadFixture {
 protected:
  // The first active object of that name whose parent chain contains `under` (any when empty).
  static engine::Transform* Find(const std::string& name, const std::string& under = "") {
    for (engine::Transform* t : engine::World::Current()->FindObjectsOfType<engine::Transform>())
      if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) {
        if (under.empty()) return t;
        // The walk starts at the parent, so an object never counts as lying under itself; the
        // ancestor may be at any height.
        for (engine::Transform* p = t->parent(); p; p = p->parent())
          if (p->gameObject()->name() == under) return t;
      }
    return nullptr;
  }
};

struct Look {
  Vec3 position, scale, angles;
};
// Copies the values, so an early look stays as it was while the transform moves on. The pointer
// must not be null; callers assert that first.
Look LookOf(engine::Transform* t) {
  return {t->localPosition(), t->localScale(), t->localEulerAngles()};
}

TEST_F(ScreenMotionsTest, EachScreenMovesWhatItsLayoutSetsInMotion) {
  GameStatic::setTutorial(1);
  struct Case {
    const char* scene;
    const char* object;
    const char* under;
    // Compared between shortly after the screen opened and a while later.
    std::function<bool(const Look& early, const Look& later)> moved;
    const char* what;
  } cases[] = {
      {"Home", "Logo", "",
       [](const Look& a, const Look& b) {
         // Both ends matter: a scale going from 0.2 to 1.0 passes, while one that stops at 0.9 or
         // starts at full size fails.
         return a.scale.x < 0.5f && std::fabs(b.scale.x - 1) < 1e-3f;
       },
       "the logo grows in to its layout size"},
      {"Home", "PlayButton", "",
       [](const Look& a, const Look& b) { return b.scale.x > a.scale.x + 0.01f; },
       "the play button breathes"},
      {"ModeSelect", "Title", "",
       [](const Look& a, const Look& b) { return a.position.y > b.position.y + 50; },
       "the title drops in from above"},
      {"LevelSelect", "Title", "MainMenuBack",
       [](const Look& a, const Look& b) { return a.position.x < b.position.x - 50; },
       "the title slides in from the left"},
      {"LevelSelect", "Disc", "SongList",
       [](const Look& a, const Look& b) { return std::fabs(b.angles.z - a.angles.z) > 5; },
       "a song's disc turns"},
  };
  // Each row loads its scene anew, even when the row before used the same one, so the early look
  // is again taken three frames after opening.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.scene) + " " + k.object + ": " + k.what);
    ASSERT_TRUE(tw_->LoadSceneNow(k.scene));
    tw_.Step(3);
    engine::Transform* t = Find(k.object, k.under);
    ASSERT_NE(t, nullptr);
    const Look early = LookOf(t);
    tw_.RunFor(1.0);
    // Finding the same transform again shows the object was not replaced or hidden meanwhile;
    // otherwise the two looks would not belong to one object.
    ASSERT_EQ(Find(k.object, k.under), t);
    EXPECT_TRUE(k.moved(early, LookOf(t)));
  }
}

// The result screen grows in each time it is shown; the new-song screen's disc turns and its
// title sways.
TEST_F(ScreenMotionsTest, TheResultGrowsInAndTheNewSongScreenTurnsAndSways) {
  GameStatic::setTutorial(1);
  ASSERT_TRUE(tw_->LoadSceneNow("LevelSelect"));
  tw_.RunFor(0.8);
  MainUI* screen = engine::World::Current()->FindObjectOfType<MainUI>();
  ASSERT_NE(screen, nullptr);
  // The second round shows that the entrance starts small again after a hide, not just on the
  // first showing.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    screen->gameResult->showGameResult("Song", 100, 0, 1, 1);
    tw_.Step(2);
    engine::Transform* shown = screen->gameResult->resultScreen->transform();
    EXPECT_LT(shown->localScale().x, 0.5f) << "small as it comes";
    // Comes after the scale check because taking a picture steps one more frame.
    if (round == 0) Shot("motion-result-entrance");
    tw_.RunFor(0.8);
    EXPECT_NEAR(shown->localScale().x, 1, 1e-3f);
    screen->gameResult->hideGameResult();
    tw_.Step();
  }

  const Song song = *ListSongController::getSongByID("warmup");
  // The id must be in place before the next call, which takes no argument.
  screen->unlockSongID = song.id;
  screen->checkAndShowUnlockSong();
  tw_.RunFor(0.7);
  engine::Transform* disc = Find("Disc", "UnlockSongScreen");
  engine::Transform* title = Find("Title", "UnlockSongScreen");
  ASSERT_TRUE(disc && title);
  const Look discEarly = LookOf(disc), titleEarly = LookOf(title);
  tw_.RunFor(0.7);
  // The absolute difference accepts either direction of turn: from 0 to 350 or from 0 to -10 both
  // pass.
  EXPECT_GT(std::fabs(disc->localEulerAngles().z - discEarly.angles.z), 5);
  EXPECT_GT(std::fabs(title->localPosition().x - titleEarly.position.x), 0.5f);
  // Sway is measured from x = 0 with 0.01 of slack for rounding: -12.005 passes, 12.5 fails. The
  // check above makes sure the title moved at all.
  EXPECT_LE(std::fabs(title->localPosition().x), 12.01f) << "within its sway";
  Shot("motion-unlock-screen");
}

}  // namespace
