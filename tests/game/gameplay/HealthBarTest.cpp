// Health gains and losses, the bar's icons and the die event.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/HealthBar.h"

namespace {
// A bar on its own, reset without a stage, with deaths counting how often onDie was raised.
class HealthBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The constants are shared by the whole test program, so a value changed by another test could
    // otherwise shift the health checked here.
    GameConstants::ResetToDefaults();
    bar = engine::GameObject::Create("bar")->AddComponent<HealthBar>();
    bar->onDie.Add([this] { ++deaths; });
    bar->Reset(nullptr);
  }
  vktest::TestWorld world;
  HealthBar* bar = nullptr;
  int deaths = 0;
};
}  // namespace

TEST_F(HealthBarTest, ANewSessionStartsAtHalf) {
  EXPECT_EQ(bar->health, 15);
}

// From 15 the five misses lead to 5, still above zero, so no die event is due.
TEST_F(HealthBarTest, ShortMissesTakeTwoEach) {
  const int after[] = {13, 11, 9, 7, 5};
  for (int h : after) {
    bar->Decrease(1);
    EXPECT_EQ(bar->health, h);
  }
  EXPECT_EQ(deaths, 0);
}

// Both ends clamp: 15 + 100 stops at 30, and a loss larger than what is left stops at 0 instead of
// going negative.
TEST_F(HealthBarTest, StaysWithinZeroAndTheMaximum) {
  bar->Increase(100);
  EXPECT_EQ(bar->health, 30);
  bar->Decrease(100);
  EXPECT_EQ(bar->health, 0);
}

// The die event is not held back after the first time. A loss at health 0 raises it again, while a
// gain does not raise it.
TEST_F(HealthBarTest, EveryLossThatLeavesZeroRaisesDie) {
  bar->health = 5;
  bar->Decrease(3);  // a long box of 3 units
  EXPECT_EQ(bar->health, 0);
  EXPECT_EQ(deaths, 1);
  bar->Decrease(1);
  EXPECT_EQ(deaths, 2);
  bar->Increase(1);
  EXPECT_EQ(deaths, 2);
}

// The cases sit on both sides of each border: 7 is the highest health with the player's icon dead,
// 22 the lowest with the opponent's. From 8 to 21 neither is.
TEST_F(HealthBarTest, IconsShowWhoIsLosing) {
  struct Case {
    int health;
    bool myDead, opDead;
  } cases[] = {{7, true, false},  {8, false, false}, {21, false, false},
               {22, false, true}, {30, false, true}, {0, true, false}};
  for (auto& k : cases) {
    bar->health = k.health;
    bar->UpdateBar();
    EXPECT_EQ(bar->myIconDead, k.myDead) << k.health;
    EXPECT_EQ(bar->opIconDead, k.opDead) << k.health;
  }
}

// The fill is the opponent's share, so full health gives 0 and no health gives 1, while
// sliderValue ends at the player's share. The single frame in between has to land strictly inside,
// which a jump to the target would not.
TEST_F(HealthBarTest, TheBarMovesToTheOpponentShareOverHalfASecond) {
  bar->health = 30;
  bar->UpdateBar();
  world.RunFor(0.6);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  bar->health = 0;
  bar->UpdateBar();
  world.Step();
  EXPECT_GT(bar->fillAmount, 0.0f);
  EXPECT_LT(bar->fillAmount, 1.0f);
  world.RunFor(0.6);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(bar->sliderValue, 0.0f);
}

// The opponent's colour lies on the left and the player's on the right, with the border moving as
// health changes. 0.6 s lets each move finish before the positions are read.
TEST_F(HealthBarTest, EachIconRidesOnItsOwnSidesColour) {
  auto piece = [](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
  };
  bar->fillImage = piece("fill");
  bar->myIcon = piece("myIcon");
  bar->opIcon = piece("opIcon");
  for (int health : {8, 15, 22}) {
    bar->health = health;
    bar->UpdateBar();
    world.RunFor(0.6);
    // The fill is the opponent's colour; the rest of the bar shows the player's.
    const float x = bar->fillImage->transform()->localPosition().x;
    // The horizontal scale serves as the fill's width, so x - half and x + half are its edges.
    const float half = bar->fillImage->transform()->localScale().x / 2;
    const float my = bar->myIcon->transform()->localPosition().x;
    const float op = bar->opIcon->transform()->localPosition().x;
    EXPECT_TRUE(op > x - half && op < x + half) << "opponent's icon off its colour at " << health;
    EXPECT_TRUE(my > x + half && my < bar->barWidth / 2)
        << "player's icon off its colour at " << health;
  }
}

// Width is fixed at 0.9 and height follows the picture's proportions up to that same 0.9. A
// 300x100 picture gets 0.9 * 100 / 300 = 0.3; a 100x200 one would need 1.8 and is held to 0.9.
TEST_F(HealthBarTest, IconsKeepTheirWidthAndAWideOneItsProportions) {
  auto sprite = [](int w, int h) {
    return engine::Sprite::Create(engine::Texture::Create(w, h, engine::Color::White()), {},
                                  {0.5f, 0.5f}, 100);
  };
  struct Case {
    int w, h;
    float drawnHeight;  // world units, for iconWidth 0.9
  } const cases[] = {{150, 150, 0.9f}, {300, 100, 0.3f}, {100, 200, 0.9f}};
  for (const auto& k : cases) {
    auto* icon = engine::GameObject::Create("icon")->AddComponent<engine::SpriteRenderer>();
    bar->myIcon = icon;
    // No stage: the icon keeps the picture it was given.
    icon->sprite = sprite(k.w, k.h);
    // The scale is worked out from the sprite's size, so the sprite has to be set before this
    // call.
    bar->UpdateBar();
    const engine::Vec3 s = icon->transform()->localScale();
    EXPECT_NEAR(icon->sprite->size().x * s.x, bar->iconWidth, 1e-4f) << k.w << "x" << k.h;
    EXPECT_NEAR(icon->sprite->size().y * s.y, k.drawnHeight, 1e-4f) << k.w << "x" << k.h;
  }
}
