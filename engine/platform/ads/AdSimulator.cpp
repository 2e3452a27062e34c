/*
 * Runs a small clock-driven event queue for pretend ads. Schedule and Present may be called from
 * other threads: they only store work under mutex_, and Tick later picks up what is due along with
 * whatever the panel produced from this frame's time and input. The collected tasks go to events_
 * after the mutex is released. Shutdown flips shut_ once, after which Tick, Schedule and Present
 * return at once.
 */
#include "engine/platform/ads/AdSimulator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr Color kBannerColour = Color::FromBytes(250, 250, 250);
constexpr Color kBannerEdge = Color::FromBytes(120, 120, 130);
}  // namespace

AdSimulator::AdSimulator(const SimulatedAdsConfig& config)
    : config_(config), rng_(config.seed), panel_(config.adSeconds) {}

std::shared_ptr<AdSimulator> AdSimulator::Create(World& world, const SimulatedAdsConfig& config) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<AdSimulator> sim(new AdSimulator(config));
  // Sets the clock before anyone can schedule. Left at 0, a 0.5 second delay would be due at 0.5
  // and so already past on the first Tick.
  sim->now_ = world.time().realtimeSinceStartup;
  // The overlay holds the simulator weakly, so a registered callback does not keep it alive.
  std::weak_ptr<AdSimulator> weak = sim;
  sim->overlayId_ = Display::AddOverlay(kOverlayOrder, [weak](Renderer& r) {
    if (auto s = weak.lock()) s->Draw(r);
  });
  GameObject* go = world.CreateObject("AdSimulator", nullptr);
  world.DontDestroyOnLoad(go);
  go->AddComponent<AdSimulatorDriver>()->simulator = sim;
  return sim;
}

AdSimulator::~AdSimulator() {
  Shutdown();
}

// Stores an absolute due time counted from the latest Tick: at 10.0 a delay of 0.5 is due at 10.5.
// Negative delays count as 0, and nextOrder_ keeps tasks with equal times in call order.
void AdSimulator::Schedule(double delay, std::function<void()> task) {
  if (shut_ || !task) return;
  std::lock_guard<std::mutex> lock(mutex_);
  timed_.push_back({now_.load() + std::max(0.0, delay), nextOrder_++, std::move(task)});
}

bool AdSimulator::DrawFill(const SimulatedFormat& format) {
  // Rates of 0 and 1 are settled without a draw, so they do not advance the random sequence. In
  // between, a rate of 0.25 fills when the draw from [0, 1) is below 0.25.
  if (format.fillRate >= 1) return true;
  if (format.fillRate <= 0) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return std::uniform_real_distribution<double>(0, 1)(rng_) < format.fillRate;
}

void AdSimulator::Present(AdShow show) {
  if (shut_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  AdTasks tasks;
  panel_.Enqueue(std::move(show), now_, tasks);
  // Opening is raised with the next frame's events.
  for (auto& t : tasks) timed_.push_back({now_.load(), nextOrder_++, std::move(t)});
}

void AdSimulator::SetBanner(int id, bool visible, int height, bool top) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces the whole entry for this id. A hidden banner keeps its entry, and Draw and
  // bannerHeight pass over it.
  banners_[id] = Banner{visible, height, top};
}

Vec2 AdSimulator::ScreenSize() {
  int w = Screen::width(), h = Screen::height();
  if (w <= 0 || h <= 0) return {540, 960};  // the default window before any renderer
  return {static_cast<float>(w), static_cast<float>(h)};
}

AdPanel::Layout AdSimulator::CurrentLayout() {
  Vec2 size = ScreenSize();
  return AdPanel::LayoutFor(size.x, size.y);
}

void AdSimulator::Tick() {
  if (shut_) return;
  const double now = Time::realtimeAsDouble();
  now_ = now;
  AdTasks tasks;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    panel_.Advance(now, tasks);
    if (panel_.visible()) {
      const Vec2 size = ScreenSize();
      for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        // Touches count y from the bottom and the panel from the top: on a 960 pixel screen, y 900
        // becomes 60.
        panel_.Press({t.position.x, size.y - t.position.y}, size, now, tasks);
      }
      // The ad owns the back key while it is up: the screen under it never hears the press.
      for (KeyCode key : {KeyCode::Escape, KeyCode::Back}) {
        if (Input::GetKeyDown(key)) panel_.Back(now, tasks);
        Input::SwallowKey(key);
      }
    }
    // Panel events first (they happened this frame), then due loads in order.
    std::stable_sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    // After the sort, everything before the first later task is due, including one due exactly
    // now.
    auto due =
        std::find_if(timed_.begin(), timed_.end(), [now](const Timed& t) { return t.at > now; });
    for (auto it = timed_.begin(); it != due; ++it) tasks.push_back(std::move(it->task));
    timed_.erase(timed_.begin(), due);
  }
  // The lock must be gone here, because tasks call Schedule and Present, which take the same
  // non-recursive mutex. A zero-delay task added during this run waits for the next Tick.
  RunTasks(tasks);
}

void AdSimulator::RunTasks(AdTasks& tasks) {
  for (auto& t : tasks) {
    // Checked before each task, so a shutdown in mid-run drops the rest.
    if (shut_) break;
    events_.RunAndWait(std::move(t));
  }
}

void AdSimulator::Shutdown() {
  // The exchange lets just one caller do the clean-up, so the driver and the destructor can both
  // call this.
  if (shut_.exchange(true)) return;
  Display::RemoveOverlay(overlayId_);
  // Declared outside the lock so the timed tasks' captures are destroyed with the mutex free; a
  // captured object's destructor may need it, as a banner's does through SetBanner.
  std::vector<Timed> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(timed_);
    panel_.Clear();
    banners_.clear();
  }
}

bool AdSimulator::panelVisible() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return panel_.visible();
}
bool AdSimulator::panelRewarded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return panel_.showingRewarded();
}
// Returned by value, since a reference into the panel would outlive the lock.
std::string AdSimulator::panelTitle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return panel_.title();
}
std::string AdSimulator::panelNetwork() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return panel_.network();
}
double AdSimulator::panelRemaining() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return panel_.Remaining(now_);
}

int AdSimulator::bannerHeight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int h = 0;
  // Takes the tallest visible banner, not the sum: 50 and 90 give 90.
  for (auto& [id, b] : banners_)
    if (b.visible) h = std::max(h, b.height);
  return h;
}

void AdSimulator::Draw(Renderer& r) {
  std::lock_guard<std::mutex> lock(mutex_);
  const float w = static_cast<float>(r.width());
  const float h = static_cast<float>(r.height());
  for (auto& [id, b] : banners_) {
    if (!b.visible || b.height <= 0) continue;
    const float bh = static_cast<float>(b.height);
    Rect strip{0, b.top ? 0 : h - bh, w, bh};
    r.FillRect(strip, kBannerColour);
    // The edge lies on the side facing the game: for an 80 pixel banner on a 960 pixel screen, at
    // y 78 when on top and y 880 when at the bottom.
    r.FillRect({strip.x, b.top ? strip.yMax() - 2 : strip.y, w, 2}, kBannerEdge);
    TextStyle style;
    style.pixelSize = std::max(12, b.height / 3);
    style.color = Color::Black();
    TextLayout text = LayoutText(r.fonts(), "Test banner", style);
    if (!text.glyphs.empty())
      r.DrawText(text, {(w - text.width) / 2, strip.y + (bh - text.height) / 2});
  }
  // Drawn last so that an open ad covers the banners.
  panel_.Draw(r, now_);
}

void AdSimulatorDriver::Update() {
  if (simulator) simulator->Tick();
}

void AdSimulatorDriver::OnDestroy() {
  // Shutdown comes before the release because networks and ads share ownership, so dropping this
  // pointer alone might not stop the simulator.
  if (simulator) simulator->Shutdown();
  simulator.reset();
}

}  // namespace engine
