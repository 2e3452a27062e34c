// The settings window's labels and buttons over the stored settings.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager2.h"
#include "game/ui/SettingController.h"
#include "game/ui/SettingWindow.h"

namespace {
// Builds the settings window over an empty store in the world's own data folder, so a test starts
// from the default settings.
class SettingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opened before the window is built, so that the settings it shows come from this test's
    // store.
    engine::PlayerPrefs::Open(world.dataDir());
    panel = setting_window::Build();
    world.Step();
  }
  void TearDown() override {
    world->ApplicationQuit();
    engine::PlayerPrefs::Close();
  }
  std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
  // Invokes the handler directly, without touch input or hit testing; the button is looked up by
  // its object name, so renaming the object breaks these tests.
  void Click(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::ui::Button>()->onClick.Invoke();
  }
  vktest::TestWorld world;
  SettingController* panel = nullptr;
};
}  // namespace

TEST_F(SettingWindowTest, AFreshInstallShowsEverySwitchOnAndNoDelay) {
  EXPECT_EQ(Text(panel->txtOpponentNote), "OPPONENT NOTE : <color=#FBAF5E>ON</color>");
  EXPECT_EQ(Text(panel->txtVibration), "VIBRATION : <color=#FBAF5E>ON</color>");
  EXPECT_EQ(Text(panel->txtSfx), "SOUND EFFECT : <color=#FBAF5E>ON</color>");
  EXPECT_EQ(Text(panel->txtBGMusic), "BG MUSIC : <color=#FBAF5E>ON</color>");
  EXPECT_EQ(Text(panel->txtDelayTime), "0ms");
}

TEST_F(SettingWindowTest, TheDelayButtonsStepByFiftyWithoutALimit) {
  // Ten clicks of -50 take the delay from 0 to -500; one AddDelay click then brings it to -450.
  for (int i = 0; i < 10; ++i) Click("MinusDelay");
  EXPECT_EQ(Text(panel->txtDelayTime), "-500ms");
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("timeNoteDelay", 0), -500);
  Click("AddDelay");
  EXPECT_EQ(Text(panel->txtDelayTime), "-450ms");
}

TEST_F(SettingWindowTest, EachSwitchTogglesItsStoredValueAndLabel) {
  struct Case {
    const char* button;
    const char* key;
    // Pointer to member, so that one loop can read a different label of the same panel for each
    // case.
    engine::Ref<engine::ui::Text> SettingController::*label;
    const char* off;
  } cases[] = {
      {"OpponentNoteButton", "isDisplayOpNote", &SettingController::txtOpponentNote,
       "OPPONENT NOTE : <color=#FBAF5E>OFF</color>"},
      {"VibrationButton", "isVibration", &SettingController::txtVibration,
       "VIBRATION : <color=#FBAF5E>OFF</color>"},
      {"SfxButton", "isSfxOn", &SettingController::txtSfx,
       "SOUND EFFECT : <color=#FBAF5E>OFF</color>"},
      {"BGMusicButton", "isBgMusicOn", &SettingController::txtBGMusic,
       "BG MUSIC : <color=#FBAF5E>OFF</color>"},
  };
  for (auto& k : cases) {
    Click(k.button);
    // The fallback is the opposite of the expected value: with 1 as the default, a key that was
    // never stored fails the check. The second read below uses 0 for the same reason.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(k.key, 1), 0) << k.key;
    EXPECT_EQ(Text(panel->*k.label), k.off);
    Click(k.button);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(k.key, 0), 1) << k.key;
  }
}

TEST_F(SettingWindowTest, TheSoundSwitchesSetTheVolumes) {
  Click("SfxButton");
  EXPECT_FLOAT_EQ(AudioManager2::Instance()->sfxVolume(), 0);
  Click("SfxButton");
  // Switching back on gives a fixed level, 0.5 for effects and 0.3 for music, not simply full
  // volume.
  EXPECT_FLOAT_EQ(AudioManager2::Instance()->sfxVolume(), 0.5f);
  Click("BGMusicButton");
  EXPECT_FLOAT_EQ(AudioManager2::Instance()->musicVolume(), 0);
  Click("BGMusicButton");
  EXPECT_FLOAT_EQ(AudioManager2::Instance()->musicVolume(), 0.3f);
}

TEST(SettingWindowText, DelaysReadInGeneralForm) {
  // Whole numbers show no decimals and fractions keep theirs: -50 gives "-50ms", 12.5 gives
  // "12.5ms".
  EXPECT_EQ(SettingController::DelayText(-50), "-50ms");
  EXPECT_EQ(SettingController::DelayText(12.5f), "12.5ms");
  EXPECT_EQ(SettingController::DelayText(0), "0ms");
}
