// Character triggers per lane (with the swap and the fallback), beat speeds,
// miss tint, and the stage's character swap.
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"

namespace {

using engine::AnimatorParameterType;

// Builds one singer whose controller has parameters but no states, so the tests can read which
// triggers and speeds Character sets. The world is not stepped, so a trigger stays set until
// something resets it.
class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Only four Sing triggers but eight MissNote triggers: lanes 4 and up have to fall back for
    // Sing, while MissNote finds its own.
    for (int lane = 0; lane < 4; ++lane)
      Add(*controller, "Sing" + std::to_string(lane), AnimatorParameterType::Trigger);
    for (int lane = 0; lane < 8; ++lane)
      Add(*controller, "MissNote" + std::to_string(lane), AnimatorParameterType::Trigger);
    Add(*controller, "SingLongStart1", AnimatorParameterType::Trigger);
    Add(*controller, "SingLongEnd1", AnimatorParameterType::Trigger);
    Add(*controller, "Idle", AnimatorParameterType::Trigger);
    Add(*controller, "IdleSpeed", AnimatorParameterType::Float);
    Add(*controller, "SingLongSpeed0", AnimatorParameterType::Float);
    engine::GameObject* go = engine::GameObject::Create("singer");
    // Added before Character, which is not given the renderer by hand; the tint test reads it back
    // as bodyRenderer.
    auto* body = go->AddComponent<engine::SpriteRenderer>();
    body->color = engine::Color::White();
    animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    character = go->AddComponent<Character>();
    character->animator = animator;
    character->idleClip = std::make_shared<engine::AnimationClip>();
    // Lengths of 1 s and 2 s make the expected speeds easy to work out: at one tempo the second is
    // twice the first.
    character->idleClip->length = 1.0f;
    auto longClip = std::make_shared<engine::AnimationClip>();
    longClip->length = 2.0f;
    character->singLongClip.push_back(longClip);
  }
  static void Add(engine::AnimatorController& c, const std::string& name,
                  AnimatorParameterType type) {
    engine::AnimatorParameter p;
    p.name = name;
    p.type = type;
    c.parameters.push_back(p);
  }
  // The Sing trigger that is set (-1 for none), cleared afterwards.
  int FiredSing() {
    int fired = -1;
    for (int lane = 0; lane < 4; ++lane) {
      const std::string name = "Sing" + std::to_string(lane);
      // GetBool also reads a trigger. Each one is reset after reading so the next case starts
      // clean; if several were set, the highest lane would be returned.
      if (animator->GetBool(name)) fired = lane;
      animator->ResetTrigger(name);
    }
    return fired;
  }
  vktest::TestWorld world;
  engine::Animator* animator = nullptr;
  Character* character = nullptr;
};

}  // namespace

TEST_F(CharacterTest, SingFiresTheMappedLaneOrFallsBackToTheLowBits) {
  // The swap exchanges 0 with 3 and 4 with 7 and leaves 1 alone. A lane without a trigger of its
  // own then uses its low two bits: 6 becomes 2 and 9 becomes 1. With the swap on, 4 becomes 7
  // first and then 3, so the swap comes before the fallback.
  struct Case {
    bool swap;
    int lane, fired;
  } cases[] = {{false, 0, 0}, {false, 2, 2}, {false, 6, 2}, {true, 0, 3}, {true, 3, 0},
               {true, 1, 1},  {true, 4, 3},  {true, 7, 0},  {false, 9, 1}};
  for (auto& k : cases) {
    character->swapLanes = k.swap;
    character->Sing(k.lane);
    EXPECT_EQ(FiredSing(), k.fired) << "lane " << k.lane << " swap " << k.swap;
  }
}

TEST_F(CharacterTest, MissNoteHasNoFallbackAndTints) {
  character->swapLanes = true;
  character->MissNote(7);
  // Lane 7 is swapped to 4 and stays there, since MissNote4 exists; a Sing would have gone on to
  // lane 0.
  EXPECT_TRUE(animator->GetBool("MissNote4"));
  EXPECT_FALSE(animator->GetBool("MissNote7"));
  EXPECT_EQ(character->bodyRenderer->color, character->colorChangeWhenMiss);
  character->Sing(2);
  EXPECT_EQ(character->bodyRenderer->color, engine::Color::White()) << "a sing restores the colour";
}

TEST_F(CharacterTest, ALongSingClearsTheOtherHeldTriggers) {
  character->SingLongStart(1);
  EXPECT_TRUE(animator->GetBool("SingLongStart1"));
  // Without a step nothing has consumed the start trigger, so it can only be gone because
  // SingLongEnd reset it.
  character->SingLongEnd(1);
  EXPECT_FALSE(animator->GetBool("SingLongStart1")) << "a stale start cannot fire later";
  EXPECT_TRUE(animator->GetBool("SingLongEnd1"));
}

TEST_F(CharacterTest, IdleSpeedsFollowTheTempoOncePerTempo) {
  // At 120 beats per minute a beat lasts 60 / 120 = 0.5 s, so the 1 s clip needs speed 2 and the 2
  // s clip speed 4.
  character->Idle(120);
  EXPECT_FLOAT_EQ(animator->GetFloat("IdleSpeed"), 2.0f) << "a 1 s clip played in a 0.5 s beat";
  EXPECT_FLOAT_EQ(animator->GetFloat("SingLongSpeed0"), 4.0f);
  // Puts in a value that Character would not compute, so that any later write to the speed shows.
  animator->SetFloat("IdleSpeed", 9);
  character->Idle(120);
  EXPECT_FLOAT_EQ(animator->GetFloat("IdleSpeed"), 9) << "same tempo: speeds are not set again";
  character->Idle(0);  // no tempo: nothing to divide by
  EXPECT_FLOAT_EQ(animator->GetFloat("IdleSpeed"), 9);
}

TEST_F(CharacterTest, SetPositionPutsTheFootOnThePoint) {
  engine::GameObject* foot = engine::GameObject::Create("foot", character->transform());
  // The foot hangs 1.5 below the origin, so putting it at y = 0 moves the origin to y = 1.5.
  foot->transform()->SetLocalPosition({0, -1.5f, 0});
  character->footTranform = foot->transform();
  character->SetPosition({2, 0, 0});
  EXPECT_FLOAT_EQ(character->GetFootPosition().x, 2);
  EXPECT_FLOAT_EQ(character->GetFootPosition().y, 0);
  EXPECT_FLOAT_EQ(character->transform()->position().y, 1.5f)
      << "the origin moves up by the foot offset";
}

TEST(MapDataSwap, TwoSwapsBringEverythingBack) {
  vktest::TestWorld world;
  // Makes a character whose foot is a child at footOffset, so the foot follows when the origin is
  // moved.
  auto make = [](const char* name, engine::Vec3 at, float footOffset, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({1, 1, 1});
    go->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
    auto* c = go->AddComponent<Character>();
    engine::GameObject* foot = engine::GameObject::Create("foot", go->transform());
    foot->transform()->SetLocalPosition({0, footOffset, 0});
    c->footTranform = foot->transform();
    return c;
  };
  // me has its origin at y = 1 and its foot at 1 - 1 = 0; op has its origin at 0 and its foot at
  // -0.25. The unequal offsets make an exchange of feet differ from an exchange of origins.
  Character* me = make("me", {2, 1, 0}, -1.0f, 3);
  Character* op = make("op", {-2, 0, 0}, -0.25f, 1);
  auto* map = engine::GameObject::Create("map")->AddComponent<MapData>();
  map->myPlayer = me;
  map->opPlayer = op;
  map->SwapCharacter();
  EXPECT_EQ(map->myPlayer.get(), op);
  EXPECT_EQ(map->opPlayer.get(), me);
  // Feet on each other's former feet, not origins exchanged.
  EXPECT_FLOAT_EQ(me->GetFootPosition().x, -2);
  // me takes op's old foot height, -0.25, which puts its own origin at 0.75 and not at op's former
  // 0.
  EXPECT_FLOAT_EQ(me->GetFootPosition().y, -0.25f);
  EXPECT_FLOAT_EQ(op->GetFootPosition().y, 0);
  EXPECT_EQ(me->GetSortingOrder(), 1);
  EXPECT_EQ(op->GetSortingOrder(), 3);
  // Changing sides also mirrors the character: the x scale goes from 1 to -1, and the second swap
  // turns it back.
  EXPECT_FLOAT_EQ(me->transform()->localScale().x, -1);
  // Each foot returns to its first point, so the origins come back as well: for me, foot 0 plus
  // offset 1 gives y = 1.
  map->SwapCharacter();
  EXPECT_EQ(map->myPlayer.get(), me);
  EXPECT_FLOAT_EQ(me->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(me->transform()->position().y, 1);
  EXPECT_FLOAT_EQ(op->transform()->position().x, -2);
  EXPECT_FLOAT_EQ(op->transform()->position().y, 0);
  EXPECT_EQ(me->GetSortingOrder(), 3);
  EXPECT_FLOAT_EQ(me->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(me->transform()->localScale().z, 0);
}
