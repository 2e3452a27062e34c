/*
 * Checks how the palette in GameConstants reaches objects on screen, and how a count is turned
 * into a box colour. The ColorConfig tests build an object with chosen graphics, set flags, step
 * one frame so the component can paint, and read the colours back. The GameColors test checks the
 * static mapping from count to index first, then the lookup through a live component. The palette
 * is global state, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConfig.h"
#include "game/core/GameColors.h"
#include "game/core/GameConstants.h"

namespace {

using engine::Color;

struct Painted {
  bool image, text, sprite, particles;
};

class ColorConfigTest : public ::testing::Test {
 protected:
  // An object with the graphics asked for, all starting magenta.
  engine::GameObject* Make(Painted with) {
    auto* go = engine::ui::CreateUiObject("painted");
    if (with.image) go->AddComponent<engine::ui::Image>()->color = kMagenta;
    if (with.text) go->AddComponent<engine::ui::Text>()->color = kMagenta;
    if (with.sprite) go->AddComponent<engine::SpriteRenderer>()->color = kMagenta;
    if (with.particles) {
      auto* ps = go->AddComponent<engine::ParticleSystem>();
      // Only the start colour is read, so the system has no need to run.
      ps->playOnAwake = false;
      ps->startColor = kMagenta;
    }
    return go;
  }
  // Equals none of the palette's default colours, so a graphic still magenta after a step was not
  // painted.
  static constexpr Color kMagenta{1, 0, 1, 1};
  vktest::TestWorld tw_;
};

// Every object carries all four graphics, so each row also shows what a flag leaves alone. In the
// row with main and darker both set, main's colour wins on all of them.
TEST_F(ColorConfigTest, FirstFlagWinsAndPaintsItsGraphics) {
  const Color main = GameConstants::mainColour;
  const Color button = GameConstants::buttonColour;
  const Color buttonUi = GameConstants::buttonUiColour;
  const Color bright = GameConstants::brighterColour;
  const Color dark = GameConstants::darkerColour;
  struct Case {
    const char* name;
    bool isMain, isButton, isButtonUI, isBrighter, isDarker;
    Color image, text, sprite;
    bool particlesPainted;
  } cases[] = {
      {"main", true, false, false, false, false, main, main, main, true},
      {"main beats darker", true, false, false, false, true, main, main, main, true},
      {"button: sprite only", false, true, false, false, false, kMagenta, kMagenta, button, false},
      {"button UI: image only", false, false, true, false, false, buttonUi, kMagenta, kMagenta,
       false},
      {"brighter", false, false, false, true, false, bright, bright, bright, true},
      {"darker", false, false, false, false, true, dark, dark, dark, true},
      {"none", false, false, false, false, false, kMagenta, kMagenta, kMagenta, false},
  };
  for (const Case& c : cases) {
    auto* go = Make({true, true, true, true});
    auto* cfg = go->AddComponent<ColorConfig>();
    // All five flags are written, because a new ColorConfig starts with isMain on and would win
    // over the others.
    cfg->isMain = c.isMain;
    cfg->isButton = c.isButton;
    cfg->isButtonUI = c.isButtonUI;
    cfg->isBrighter = c.isBrighter;
    cfg->isDarker = c.isDarker;
    // The flags must be set before this step, as painting happens once, during it.
    tw_.Step();
    EXPECT_EQ(go->GetComponent<engine::ui::Image>()->color, c.image) << c.name;
    EXPECT_EQ(go->GetComponent<engine::ui::Text>()->color, c.text) << c.name;
    EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->color, c.sprite) << c.name;
    const auto& pc = go->GetComponent<engine::ParticleSystem>()->startColor;
    // Painted particles get a range from the shade to white; unpainted ones keep a single colour.
    EXPECT_EQ(pc.twoColors, c.particlesPainted) << c.name;
    if (c.particlesPainted) {
      EXPECT_EQ(pc.min, c.sprite) << c.name;
      EXPECT_EQ(pc.max, Color::White()) << c.name;
    }
  }
}

// Sets no flag, so it relies on isMain being on by default. The object has no image, sprite or
// particles, which the component must cope with.
TEST_F(ColorConfigTest, MainOnATextOnlyObjectColoursTheLabel) {
  auto* go = Make({false, true, false, false});
  go->AddComponent<ColorConfig>();
  tw_.Step();
  EXPECT_EQ(go->GetComponent<engine::ui::Text>()->color, GameConstants::mainColour);
}

TEST_F(ColorConfigTest, BrighterChannelsAboveOneAreKeptAndPaintedOnce) {
  auto* go = Make({false, false, true, false});
  auto* cfg = go->AddComponent<ColorConfig>();
  cfg->isMain = false;
  cfg->isBrighter = true;
  tw_.Step();
  auto* sr = go->GetComponent<engine::SpriteRenderer>();
  // Guards the test itself: with red at or below 1, the next check could not tell a kept value
  // from a clamped one.
  EXPECT_GT(GameConstants::brighterColour.r, 1.0f);
  EXPECT_FLOAT_EQ(sr->color.r, GameConstants::brighterColour.r);
  const Color saved = GameConstants::brighterColour;
  GameConstants::brighterColour = Color(0, 0, 0, 1);  // a later remote change
  tw_.Step(3);
  EXPECT_FLOAT_EQ(sr->color.r, saved.r);
  // Later tests read the same global colour.
  GameConstants::brighterColour = saved;
}

TEST(GameColorsTest, CountBandsPickTheIndex) {
  struct Case {
    // The rows sit on the edges of the bands: 9 gives 5 and 10 gives 6, 69 gives 11 and 70 gives
    // 12. Zero and negative counts share index 5 with 6 to 9, and 100 and above stay at 13, the
    // last of 14 colours.
    int count, index;
  } cases[] = {{1, 0},   {5, 4},   {6, 5},   {9, 5},   {0, 5},    {-7, 5},   {10, 6},
               {14, 6},  {15, 7},  {20, 8},  {29, 8},  {30, 9},   {40, 10},  {49, 10},
               {50, 11}, {69, 11}, {70, 12}, {99, 12}, {100, 13}, {5000, 13}};
  for (const Case& c : cases) EXPECT_EQ(GameColors::BoxColorIndex(c.count), c.index) << c.count;

  vktest::TestWorld tw;
  auto* colors = engine::GameObject::Create("colors")->AddComponent<GameColors>();
  // Red encodes the index as i / 13, so a count of 100, index 13, must come back as full red.
  for (int i = 0; i < 14; ++i)
    colors->boxColors[static_cast<size_t>(i)] = Color(i / 13.0f, 0, 0, 1);
  tw.Step();
  EXPECT_EQ(GameColors::ins.get(), colors);
  EXPECT_EQ(colors->getBoxColor(100), Color(1, 0, 0, 1));
  colors->boxColors.resize(3);  // a short list in a layout must not read past its end
  EXPECT_EQ(colors->getBoxColor(100), Color::White());
}

}  // namespace
