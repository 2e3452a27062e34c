// The "+n" texts over boxes come from their pool and go back with the box; the speed bonuses.
#include "PlaySessionFixture.h"
#include "game/gameplay/FloatingScoreText.h"
#include "game/gameplay/PlayTuning.h"

using playtest::PlaySession;

namespace {

// Stands in for the text over a box and keeps what it was last asked to show. It is a component as
// well, so it can sit on a pooled object.
class RecordingText : public engine::Component, public FloatingScoreText {
 public:
  void ShowOver(engine::Camera* c, engine::Transform* t, const std::string& s) override {
    camera = c;
    target = t;
    text = s;
  }
  engine::Camera* camera = nullptr;
  engine::Transform* target = nullptr;
  std::string text;
};

class ScoreText : public PlaySession {};

// Follows the pool's used and free lists while texts are handed out and returned.
TEST_F(ScoreText, ATextFollowsItsBoxAndGoesBackToThePoolWithIt) {
  world->RegisterTemplate("Game/BoxNum", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("BoxNum", parent);
    go->AddComponent<RecordingText>();
    return go;
  });
  Begin({{1.0f, 0}, {1.5f, 1}});
  UntilPlaying();
  c->boxNumTxtTemplate = "Game/BoxNum";
  // The notes are half a second apart, so while box 2 is still 5 units up box 1 is above the line
  // too, and both exist.
  UntilBoxAt(2, 5);
  BoxBase* first = BoxById(1);
  BoxBase* second = BoxById(2);
  ASSERT_TRUE(first && second);
  c->playAddScoreText(*first, 7);
  ASSERT_TRUE(first->scoreText);
  auto* text = first->scoreText->GetComponent<RecordingText>();
  EXPECT_EQ(text->text, "+7");
  EXPECT_EQ(text->target, first->transform());
  EXPECT_EQ(text->camera, c->mainCamera.get());
  EXPECT_EQ(c->boxNumPool.usedObjects().size(), 1u);

  c->playAddScoreText(*second, 3);
  EXPECT_EQ(c->boxNumPool.usedObjects().size(), 2u) << "a second text while the first is out";
  first->endMoving();
  // Ending the first box frees its text: one used, one free.
  EXPECT_EQ(c->boxNumPool.freeObjects().size(), 1u);
  BoxBase* third = second;  // the free text is taken again before a new one is made
  c->playAddScoreText(*third, 1);
  EXPECT_EQ(c->boxNumPool.usedObjects().size(), 2u);
  // Taking the free text brings the used count back to 2 and empties the free list. A newly made
  // one would have left a text lying free.
  EXPECT_TRUE(c->boxNumPool.freeObjects().empty());
}

TEST_F(ScoreText, NoTemplateMeansNoTextAndNoCrash) {
  Begin({{1.0f, 0}});
  UntilPlaying();
  UntilBoxAt(1, 5);
  // With an empty template name the call must leave the box without a text.
  c->boxNumTxtTemplate.clear();
  c->playAddScoreText(*BoxById(1), 2);
  EXPECT_FALSE(BoxById(1)->scoreText);
}

// Box speed counts whole units over the base, so 1.9 above gives 1, and anything below gives 0.
// Game speed counts tenths over 1: 1.25 gives 2 and 1.5 gives 5. Here a lower speed does go
// negative, with 0.8 giving -1.
TEST_F(ScoreText, SpeedBonusesCountWholeStepsAboveTheDefaults) {
  Begin({{1.0f, 0}});
  const float base = tuning::DBSPEED();
  struct Case {
    float boxSpeed, gameSpeed;
    int bySpeed, byGameSpeed;
  } const cases[] = {{base - 2, 1.0f, 0, 0},
                     {base, 1.0f, 0, 0},
                     {base + 1.9f, 1.25f, 1, 2},
                     {base + 3.0f, 1.5f, 3, 5},
                     {base, 0.8f, 0, -1}};
  for (const auto& k : cases) {
    c->boxSpeed = k.boxSpeed;
    c->gameSpeed = k.gameSpeed;
    EXPECT_EQ(c->GetScoreBonusBySpeed(), k.bySpeed) << k.boxSpeed;
    EXPECT_EQ(c->GetScoreBonusByGameSpeed(), k.byGameSpeed) << k.gameSpeed;
  }
}

}  // namespace
