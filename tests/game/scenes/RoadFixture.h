#pragma once
// The whole game as it boots, in a manual-clock world with the headless display and the
// null sound device. Taps go through scripted input to the buttons' places on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestWorld.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/platform/ads/AdPanel.h"
#include "engine/platform/ads/AdSimulator.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/AlphaLoading.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdsManager.h"

namespace menutest {

class RoadFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  void SetUp() override {
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    ASSERT_TRUE(engine::PlayerPrefs::Open(tw_.dataDir()));
    engine::Input::Reset();
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::DisplayOptions display;
    // VK_ROAD_WINDOW=1 (under a display server) runs the road in a real window.
    display.headless = std::getenv("VK_ROAD_WINDOW") == nullptr;
    display.window.width = kWidth;
    display.window.height = kHeight;
    // VK_ROAD_SIZE=768x1024 looks at the screens at another shape (3:4).
    if (const char* size = std::getenv("VK_ROAD_SIZE"))
      std::sscanf(size, "%dx%d", &display.window.width, &display.window.height);
    if (screenSize_.x > 0) {
      display.window.width = static_cast<int>(screenSize_.x);
      display.window.height = static_cast<int>(screenSize_.y);
    }
    display.keepLastFrame = std::getenv("VK_SCREENSHOT_DIR") != nullptr;
    ASSERT_TRUE(engine::Display::Open(tw_.world(), display));
    RegisterGameScenes(tw_.world(), engine::AppOptions{});
  }
  // The same screen again at another shape: the display is opened anew at that size.
  bool OpenHeadlessDisplay(int width, int height) {
    engine::Display::Close();
    engine::DisplayOptions display;
    display.headless = true;
    display.window.width = width;
    display.window.height = height;
    return engine::Display::Open(tw_.world(), display);
  }
  void TearDown() override {
    tw_->ApplicationQuit();
    engine::TweenManager::KillAll();
    engine::Display::Close();
    engine::Audio::CloseDevice();
    engine::Input::Reset();
    engine::PlayerPrefs::Close();
  }

  // Steps frames until `scene` is the active one and has run a frame; false after `seconds`.
  bool RunUntilScene(const std::string& scene, double seconds = 5) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      tw_.Step();
      if (tw_->activeSceneName() == scene) {
        tw_.Step();
        return true;
      }
    }
    return false;
  }
  // Taps the middle of the named object, as a finger on the screen would, once the loading
  // overlay (which holds touches off the screen) has gone.
  void Tap(const std::string& objectName) {
    for (int i = 0; i < 120 && AlphaLoading::HasInstance(); ++i) tw_.Step();
    engine::GameObject* go = engine::GameObject::Find(objectName);
    ASSERT_NE(go, nullptr) << objectName << " is not on the screen";
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    const engine::Rect r = engine::ui::WorldRectOf(rt);
    const engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    ASSERT_NE(events, nullptr);
    engine::GameObject* hit = events->RaycastTop(centre);
    ASSERT_TRUE(hit == go || (hit && hit->parent() == go))
        << objectName << " is covered by " << Describe(hit);
    TapAt(centre);
  }
  static std::string Describe(engine::GameObject* go) {
    std::string path;
    for (; go; go = go->parent()) path = "/" + go->name() + path;
    return path.empty() ? "nothing" : path;
  }
  void TapAt(engine::Vec2 screen) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, screen);
    tw_.Step();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, screen);
    tw_.Step(2);
  }
  // Waits for the simulated ad panel, lets its count-down run out and closes it.
  bool WatchAdToTheEnd(double seconds = 20) {
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    if (!sim) return false;
    for (double t = 0; t < seconds && !sim->panelVisible(); t += 1.0 / 60) tw_.Step();
    if (!sim->panelVisible()) return false;
    for (double t = 0; t < seconds && sim->panelRemaining() > 0; t += 1.0 / 60) tw_.Step();
    const engine::AdPanel::Layout layout = engine::AdSimulator::CurrentLayout();
    const engine::Vec2 close{layout.close.x + layout.close.width / 2,
                             layout.close.y + layout.close.height / 2};
    TapAt({close.x, static_cast<float>(engine::Screen::height()) - close.y});
    return !sim->panelVisible();
  }
  // A picture of the screen for a person to look at, when VK_SCREENSHOT_DIR is set.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    if (!dir) return;
    tw_.Step();
    engine::Display::SaveScreenshot(std::string(dir) + "/" + name + ".png");
  }

  vktest::TestWorld tw_;
  // A fixture that looks at another shape sets it before SetUp.
  engine::Vec2 screenSize_;
};

}  // namespace menutest
