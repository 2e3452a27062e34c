#pragma once
// The desktop stand-in for the ad networks' servers and screens: loads finish
// after their delay and fill by their rate, ads show on an engine-drawn panel,
// and every event is raised on a worker thread. A hidden object in the world
// ticks it each frame (real time, so a paused game still counts down) and shuts
// it down with the world.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/ads/AdPanel.h"
#include "engine/platform/EventThread.h"
#include "engine/platform/ads/SimulatedAdsConfig.h"

namespace engine {

class World;

class AdSimulator : public std::enable_shared_from_this<AdSimulator> {
 public:
  // Drawn above everything else, the UI included.
  static constexpr int kOverlayOrder = 1000000;

  static std::shared_ptr<AdSimulator> Create(World& world, const SimulatedAdsConfig& config);
  ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  const SimulatedAdsConfig& config() const { return config_; }

  // --- for the simulated networks (any thread) ---
  // Runs `task` on the event thread once `delay` seconds have passed.
  void Schedule(double delay, std::function<void()> task);
  // True with the format's fill rate.
  bool DrawFill(const SimulatedFormat& format);
  void Present(AdShow show);
  void SetBanner(int id, bool visible, int height, bool top);
  int NextBannerId() { return nextBannerId_++; }
  std::thread::id eventThreadId() const { return events_.id(); }

  // --- frame (main thread) ---
  void Tick();
  // Drops everything still due or on screen; later calls do nothing.
  void Shutdown();

  // --- what is on screen ---
  bool panelVisible() const;
  bool panelRewarded() const;
  std::string panelTitle() const;
  std::string panelNetwork() const;
  double panelRemaining() const;
  // Visible banner height in pixels (0 when none).
  int bannerHeight() const;
  // Panel layout for the current screen size.
  static AdPanel::Layout CurrentLayout();
  static Vec2 ScreenSize();

 private:
  explicit AdSimulator(const SimulatedAdsConfig& config);
  void Draw(Renderer& renderer);
  void RunTasks(AdTasks& tasks);

  struct Timed {
    double at;
    long long order;
    std::function<void()> task;
  };
  struct Banner {
    bool visible = false;
    int height = 0;
    bool top = false;
  };

  SimulatedAdsConfig config_;
  mutable std::mutex mutex_;
  std::vector<Timed> timed_;
  long long nextOrder_ = 0;
  std::mt19937 rng_;
  AdPanel panel_;
  std::map<int, Banner> banners_;
  std::atomic<int> nextBannerId_{1};
  std::atomic<double> now_{0};
  std::atomic<bool> shut_{false};
  int overlayId_ = 0;
  EventThread events_{"Ad events"};
};

// The hidden object that ticks a simulator from the frame.
class AdSimulatorDriver : public Component {
 public:
  std::shared_ptr<AdSimulator> simulator;
  int ExecutionOrder() const override { return -10000; }
  void Update() override;
  void OnDestroy() override;
};

}  // namespace engine
