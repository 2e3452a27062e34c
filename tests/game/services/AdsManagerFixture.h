/*
 * Holds what the ads tests share: it builds an AdsManager on two simulated networks, drives it
 * frame by frame and reads back what happened. Make turns a Fills into a simulator config, gives
 * both networks the same AdSimulator and hands the networks and the overlay counters to the
 * manager. A test then asks for an ad, plays it with Watch, SkipAd or TapClose, and compares
 * callback counts, overlay counts and the events in the analytics file. A test that makes several
 * managers in one world calls FreshCase before each Make and EndCase after it.
 */
#pragma once
// A manager over the desktop ad simulations in a manual-clock world, with the
// loading overlay counted and every callback checked for the main thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/platform/ads/AdSimulator.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/platform/ads/SimulatedPlacementAdNetwork.h"
#include "engine/platform/ads/SimulatedVideoAdNetwork.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/services/AdsManager.h"
#include "game/services/BannerArea.h"

namespace adstest {

// Fill rate of each format (0 or 1), one load delay for all.
struct Fills {
  // Some tests fill this by position, so the field order matters: Fills{1, 0, 1, 1, 1, 0} leaves
  // the interstitial of prima and the default placement of secunda empty, with no delay.
  double primaRewarded = 1;
  double primaInterstitial = 1;
  double primaRewardedInterstitial = 1;
  double banner = 1;
  double secundaRewarded = 1;
  double secundaDefault = 1;
  double delay = 0;
};

inline engine::SimulatedAdsConfig ConfigFor(const Fills& f, double adSeconds) {
  engine::SimulatedAdsConfig c;
  // The delay counts twice for an ad: once for the start and once for its load. With 1.0 a banner
  // is ready after about 2 s.
  c.initDelay = f.delay;
  c.adSeconds = adSeconds;
  c.rewarded = {f.delay, f.primaRewarded};
  c.interstitial = {f.delay, f.primaInterstitial};
  c.rewardedInterstitial = {f.delay, f.primaRewardedInterstitial};
  c.banner = {f.delay, f.banner};
  c.placementRewarded = {f.delay, f.secundaRewarded};
  c.placementDefault = {f.delay, f.secundaDefault};
  return c;
}

// What the caller's three callbacks saw.
struct Calls {
  int success = 0, fail = 0, skip = 0;
  bool offMainThread = false;
  AdsManager::Callback Success() {
    // The callback keeps a pointer to this object, so a Calls has to outlive the ad it was passed
    // to.
    return [this] { Hit(success); };
  }
  AdsManager::Callback Fail() {
    return [this] { Hit(fail); };
  }
  AdsManager::Callback Skip() {
    return [this] { Hit(skip); };
  }
  void Hit(int& n) {
    ++n;
    if (!engine::MainThread::IsMainThread()) offMainThread = true;
  }
};

class AdsManagerTest : public ::testing::Test {
 protected:
  static constexpr double kAdSeconds = 2;

  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    engine::Input::Reset();
    engine::MainThread::Drain();
    engine::PlayerPrefs::Open(world.dataDir());
    GameConstants::ResetToDefaults();
    BannerArea::heightDevideWidth = 0;
    engine::DeploymentConfig::UseFile("");
    engine::Analytics::Shutdown();
    engine::Analytics::Initialize();
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    engine::Analytics::Shutdown();
  }

  // Table rows share one world: each starts with a fresh event file and counts.
  void FreshCase() {
    engine::MainThread::Drain();
    // Analytics is shut down before its file is removed and started again afterwards, so the event
    // readers below see only what this case adds.
    engine::Analytics::Shutdown();
    std::remove(engine::Analytics::FilePath().c_str());
    engine::Analytics::Initialize();
    overlayStarts = overlayEnds = 0;
    overlayOffMainThread = false;
    BannerArea::heightDevideWidth = 0;
  }
  void EndCase() {
    sim->Shutdown();
    // The manager is destroyed on the spot, because the next case builds another in the same world
    // and two live managers would mix their counts.
    engine::Object::DestroyImmediate(manager->gameObject());
    manager = nullptr;
  }

  // Makes the manager; `settle` runs the frames its start-up and first loads take.
  AdsManager* Make(const Fills& fills, bool settle = true) {
    sim = engine::AdSimulator::Create(world.world(), ConfigFor(fills, kAdSeconds));
    prima = std::make_shared<engine::SimulatedVideoAdNetwork>(sim);
    secunda = std::make_shared<engine::SimulatedPlacementAdNetwork>(sim);
    engine::GameObject* go = world->CreateObject("AdsManager", nullptr);
    manager = go->AddComponent<AdsManager>();
    manager->UseNetworks(prima, secunda);
    manager->UseOverlay(
        [this] {
          ++overlayStarts;
          if (!engine::MainThread::IsMainThread()) overlayOffMainThread = true;
        },
        [this] {
          ++overlayEnds;
          if (!engine::MainThread::IsMainThread()) overlayOffMainThread = true;
        });
    if (settle) Settle();
    return manager;
  }
  // Eight frames are enough only when there is no delay; a test with slow loads passes settle as
  // false and runs the clock itself.
  void Settle() { world.Step(8); }
  void Watch() {
    world.RunFor(kAdSeconds + 0.1);
    TapClose();
  }
  void SkipAd() { Tap(engine::AdSimulator::CurrentLayout().skip.center()); }
  void TapClose() { Tap(engine::AdSimulator::CurrentLayout().close.center()); }
  void Tap(engine::Vec2 topLeft) {
    const engine::Vec2 size = engine::AdSimulator::ScreenSize();
    const engine::Vec2 p{topLeft.x, size.y - topLeft.y};
    // Press and release each get an input frame and a world step of their own. The point was
    // flipped from a top-left to a bottom-left origin first.
    engine::Input::BeginFrame();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, p);
    world.Step();
    engine::Input::BeginFrame();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, p);
    world.Step();
    engine::Input::BeginFrame();
  }
  // "action/adType/network/placement" of every ad event so far.
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    std::ifstream in(engine::Analytics::FilePath());
    // Each call reads the file from its beginning, one JSON object per line, so earlier events of
    // the same case are included.
    for (std::string line; std::getline(in, line);) {
      engine::Json e = engine::Json::Parse(line);
      if (e["category"].String() != "ad") continue;
      out.push_back(e["action"].String() + "/" + e["adType"].String() + "/" +
                    e["network"].String() + "/" + e["placement"].String());
    }
    return out;
  }
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> out;
    std::ifstream in(engine::Analytics::FilePath());
    for (std::string line; std::getline(in, line);) {
      engine::Json e = engine::Json::Parse(line);
      if (e["category"].String() == "design") out.push_back(e["event"].String());
    }
    return out;
  }
  std::string OnScreen() const {
    return sim->panelVisible() ? sim->panelNetwork() + ":" + sim->panelTitle() : "";
  }

  vktest::TestWorld world;
  std::shared_ptr<engine::AdSimulator> sim;
  std::shared_ptr<engine::SimulatedVideoAdNetwork> prima;
  std::shared_ptr<engine::SimulatedPlacementAdNetwork> secunda;
  AdsManager* manager = nullptr;
  int overlayStarts = 0, overlayEnds = 0;
  bool overlayOffMainThread = false;
};

}  // namespace adstest
