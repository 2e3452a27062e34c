// The title screen's windows in the booted game: the settings window and the quit question,
// opened by taps and closed by the back key, one thing per press.
#include "RoadFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/services/AdsModule.h"
#include "game/ui/CommonPopupWindow.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/SettingController.h"
#include "game/ui/SettingWindow.h"

namespace {

using menutest::RoadFixture;

class HomeWindowsTest : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
    ASSERT_TRUE(tw_->LoadSceneNow(kStartScene));
    ASSERT_TRUE(RunUntilScene("Home"));
    tw_.RunFor(0.6);
  }
  template <typename T>
  static T* Window() {
    return engine::World::Current()->FindObjectOfType<T>(true);
  }
  template <typename T>
  static bool Open() {
    T* w = Window<T>();
    return w && w->IsOpen() && w->gameObject()->activeInHierarchy();
  }
  void BackKey() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
    tw_.RunFor(0.3);  // past the touch guard of the press
  }
};

TEST_F(HomeWindowsTest, TheSettingsButtonOpensTheWindowAndAChangeIsStored) {
  Tap("SettingsButton");
  tw_.RunFor(0.6);
  ASSERT_TRUE(Open<SettingController>());
  Shot("08-settings");
  SettingController* panel = Window<SettingController>();
  EXPECT_EQ(panel->txtVibration->text(), "VIBRATION : <color=#FBAF5E>ON</color>");

  Tap("VibrationButton");
  Tap("MinusDelay");
  EXPECT_EQ(panel->txtVibration->text(), "VIBRATION : <color=#FBAF5E>OFF</color>");
  EXPECT_EQ(panel->txtDelayTime->text(), "-50ms");
  Tap("CloseSettings");
  EXPECT_FALSE(Open<SettingController>());

  // Stored for good: a fresh store over the same file reads the change, and the next start of
  // the title screen applies the haptics switch before any window opens.
  engine::PlayerPrefs::Close();
  ASSERT_TRUE(engine::PlayerPrefs::Open(tw_.dataDir()));
  EXPECT_FALSE(SettingController::isVibration());
  EXPECT_FLOAT_EQ(SettingController::timeNoteDelay(), -50);
  vktest::LogCapture log;
  ASSERT_TRUE(tw_->LoadSceneNow("Home"));
  tw_.Step(2);
  EXPECT_TRUE(log.Contains("Haptics off"));
}

// The house ad covers the title screen: the back key closes it, and only the next press asks
// about quitting (the question would otherwise open under the ad).
TEST_F(HomeWindowsTest, TheBackKeyClosesTheHouseAdBeforeAskingToQuit) {
  AdsModule* ad = Window<AdsModule>();
  ASSERT_NE(ad, nullptr);
  ad->show();
  tw_.RunFor(0.3);
  ASSERT_TRUE(ad->container && ad->container->activeInHierarchy());
  BackKey();
  EXPECT_FALSE(ad->container->activeInHierarchy());
  EXPECT_FALSE(Open<CommonPopupWindow>()) << "the same press also asked to quit";
  BackKey();
  tw_.RunFor(0.6);
  EXPECT_TRUE(Open<CommonPopupWindow>());
}

TEST_F(HomeWindowsTest, OneBackPressWithAWindowOpenOnlyClosesTheWindow) {
  Tap("SettingsButton");
  tw_.RunFor(0.6);
  ASSERT_TRUE(Open<SettingController>());
  BackKey();
  EXPECT_FALSE(Open<SettingController>());
  EXPECT_FALSE(Open<CommonPopupWindow>()) << "the same press also asked to quit";

  // With no window open the back key is the screen's own: it asks before quitting.
  BackKey();
  tw_.RunFor(0.6);
  ASSERT_TRUE(Open<CommonPopupWindow>());
  Shot("09-quit-question");
  BackKey();
  EXPECT_FALSE(Open<CommonPopupWindow>());
  EXPECT_FALSE(tw_->quitRequested());
  EXPECT_EQ(tw_->activeSceneName(), "Home");

  BackKey();
  tw_.RunFor(0.6);
  Tap("OkButton");
  EXPECT_TRUE(tw_->quitRequested());
}

}  // namespace

namespace {

TEST_F(HomeWindowsTest, TheBackKeyAsksNothingOnceTheWayIntoTheGameHasBegun) {
  Tap("PlayButton");
  BackKey();
  EXPECT_FALSE(Open<CommonPopupWindow>());
  EXPECT_TRUE(RunUntilScene("ModeSelect", 3));
}

}  // namespace
