#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/ui/Graphic.h"
#include "game/core/AudioManager2.h"
#include "game/ui/ButtonSounds.h"

namespace {

// With an empty content folder every effect is "not found", and the log names the clip asked for.
class ButtonSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    savedContent_ = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content_.path());
    AudioManager2::ResetForTests();
  }
  void TearDown() override { engine::Paths::SetContentPath(savedContent_); }
  engine::ui::Button* MakeButton() {
    return engine::ui::CreateUiObject("button")->AddComponent<engine::ui::Button>();
  }
  vktest::TempDir content_;
  std::string savedContent_;
  vktest::TestWorld tw_;
};

TEST_F(ButtonSoundsTest, EachTypePlaysTheSoundOfItsName) {
  struct Case {
    ButtonSoundType type;
    const char* sound;
  } cases[] = {{ButtonSoundType::se_bt, "se_bt"},
               {ButtonSoundType::se_bt_ok, "se_bt_ok"},
               {ButtonSoundType::se_bt_cancel, "se_bt_cancel"}};
  for (const Case& c : cases) {
    auto* button = MakeButton();
    button->gameObject()->AddComponent<ButtonSound>()->buttonType = c.type;
    tw_.Step();
    vktest::LogCapture log;
    button->Press();
    button->Press();
    EXPECT_EQ(log.Count(std::string("/") + c.sound), 2) << c.sound;
    EXPECT_EQ(log.Count("se_bt"), 2) << "only its own sound";
  }
}

TEST_F(ButtonSoundsTest, ControllerPlaysClickTextAndStopsListeningWhenDestroyed) {
  auto* button = MakeButton();
  auto* controller = button->gameObject()->AddComponent<ButtonController>();
  tw_.Step();
  vktest::LogCapture log;
  button->Press();
  EXPECT_EQ(log.Count("clickText"), 1);
  engine::Object::DestroyImmediate(controller);
  button->Press();
  EXPECT_EQ(log.Count("clickText"), 1);
}

TEST_F(ButtonSoundsTest, WithoutAButtonItSaysSoAndDoesNothing) {
  vktest::LogCapture log;
  engine::GameObject::Create("plain")->AddComponent<ButtonSound>();
  tw_.Step();
  EXPECT_TRUE(log.Contains("no button to listen to"));
}

}  // namespace
