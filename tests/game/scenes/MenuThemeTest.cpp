// The menus' captions take the theme's main colour as it stands when a screen starts, so a
// colour the remote configuration sent shows on the next screen.
#include "RoadFixture.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"

namespace {

using menutest::RoadFixture;

class MenuThemeTest : public RoadFixture {
 protected:
  void TearDown() override {
    GameConstants::ResetToDefaults();
    RoadFixture::TearDown();
  }
  static engine::Color ColourOf(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->color : engine::Color{-1, -1, -1, -1};
  }
};

TEST_F(MenuThemeTest, CaptionsShowTheMainColourOfTheirScreensStart) {
  const engine::Color sent{1.0f, 0.5f, 0.25f, 1};
  GameConstants::mainColour = sent;
  ASSERT_TRUE(tw_->LoadSceneNow("ModeSelect"));
  tw_.Step(2);
  EXPECT_EQ(ColourOf("Title"), sent);
  Tap("StoryButton");
  tw_.Step();
  EXPECT_EQ(ColourOf("WeekTitle"), sent) << "painted when the week panel first opens";

  ASSERT_TRUE(tw_->LoadSceneNow("Home"));
  tw_.RunFor(0.6);
  Tap("SettingsButton");
  tw_.RunFor(0.6);
  EXPECT_EQ(ColourOf("Title"), sent);
  EXPECT_EQ(ColourOf("DelayCaption"), sent);
}

}  // namespace
