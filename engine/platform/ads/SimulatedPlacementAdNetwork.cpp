/*
 * Moves each placement through a cycle of loading, ready and showing, then back to loading when
 * the ad closes. All waiting is done by the simulator's queue, so start-up, load results and
 * listener calls arrive as tasks it runs. mutex_ guards the flags, the placement states and the
 * listener list, and is released before listeners or LoadPlacement are called.
 */
#include "engine/platform/ads/SimulatedPlacementAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "?";
}

SimulatedPlacementAdNetwork::SimulatedPlacementAdNetwork(std::shared_ptr<AdSimulator> simulator)
    : sim_(std::move(simulator)) {}

// Returns null for other names. LoadPlacement and FinishLoad must therefore be given only these
// two, as the result is dereferenced unchecked; Show turns other names away because they have no
// entry in placements_.
const SimulatedFormat* SimulatedPlacementAdNetwork::FormatOf(const std::string& placementId) const {
  if (placementId == kRewardedPlacement) return &sim_->config().placementRewarded;
  if (placementId == kDefaultPlacement) return &sim_->config().placementDefault;
  return nullptr;
}

void SimulatedPlacementAdNetwork::Initialize(const std::string& gameId, bool testMode) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first call wins: a repeat starts nothing and leaves testMode_ unchanged.
    if (starting_) return;
    starting_ = true;
    testMode_ = testMode;
  }
  Log::Info("Ad simulation: second network starting for game " + gameId +
            (testMode ? " (test mode)" : ""));
  // Held weakly, so a pending start-up does not keep the network alive. shared_from_this needs the
  // object to be owned by a shared_ptr already.
  std::weak_ptr<SimulatedPlacementAdNetwork> weak = shared_from_this();
  sim_->Schedule(sim_->config().initDelay, [weak] {
    auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->initialized_ = true;
    }
    for (const char* p : {kRewardedPlacement, kDefaultPlacement})
      self->LoadPlacement(p, self->FormatOf(p)->loadDelay);
  });
}

bool SimulatedPlacementAdNetwork::IsInitialized() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_;
}

bool SimulatedPlacementAdNetwork::testMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return testMode_;
}

bool SimulatedPlacementAdNetwork::IsReady(const std::string& placementId) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Uses find, because operator[] would add an entry for an unknown name.
  auto it = placements_.find(placementId);
  return initialized_ && it != placements_.end() && it->second == State::Ready;
}

void SimulatedPlacementAdNetwork::LoadPlacement(const std::string& placementId, double delay) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    placements_[placementId] = State::Loading;
  }
  std::weak_ptr<SimulatedPlacementAdNetwork> weak = shared_from_this();
  sim_->Schedule(delay, [weak, placementId] {
    if (auto self = weak.lock()) self->FinishLoad(placementId);
  });
}

void SimulatedPlacementAdNetwork::FinishLoad(const std::string& placementId) {
  const bool filled = sim_->DrawFill(*FormatOf(placementId));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The state is stored before listeners hear of it, so one that calls Show from OnReady finds
    // the placement ready.
    placements_[placementId] = filled ? State::Ready : State::Idle;
  }
  for (auto& l : Listeners()) {
    if (filled)
      l->OnReady(placementId);
    else
      l->OnError("No fill for placement " + placementId);
  }
  // LoadPlacement marks the placement Loading straight away, so Idle lasts only until the
  // listeners have been told.
  if (!filled) LoadPlacement(placementId, sim_->config().placementRetrySeconds);
}

void SimulatedPlacementAdNetwork::Show(const std::string& placementId) {
  auto self = shared_from_this();
  bool ready = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = placements_.find(placementId);
    ready = initialized_ && it != placements_.end() && it->second == State::Ready;
    // Checked and changed under one lock, so two calls cannot both show the same loaded ad.
    if (ready) it->second = State::Showing;
  }
  if (!ready) {
    Log::Warning("Ad simulation: placement " + placementId + " is not ready");
    // The failure is queued even with no delay, so listeners are not called from inside Show.
    sim_->Schedule(0, [self, placementId] {
      for (auto& l : self->Listeners()) l->OnFinish(placementId, ShowResult::Failed);
    });
    return;
  }
  AdShow show;
  show.title = placementId == kRewardedPlacement ? "Rewarded video" : "Video ad";
  show.network = kName;
  show.rewarded = placementId == kRewardedPlacement;
  show.opened = [self, placementId] {
    for (auto& l : self->Listeners()) l->OnStart(placementId);
  };
  // The strong reference keeps the network alive until the ad closes. Listeners run before the
  // reload, so IsReady is still false during OnFinish. No earned callback is set: for the rewarded
  // placement, Finished is what tells listeners that the reward is due.
  show.closed = [self, placementId](bool skipped) {
    for (auto& l : self->Listeners())
      l->OnFinish(placementId, skipped ? ShowResult::Skipped : ShowResult::Finished);
    self->LoadPlacement(placementId, self->FormatOf(placementId)->loadDelay);
  };
  sim_->Present(std::move(show));
}

void SimulatedPlacementAdNetwork::AddListener(std::shared_ptr<PlacementAdListener> listener) {
  if (!listener) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // A listener added twice is called twice; RemoveListener takes out both entries.
  listeners_.push_back(listener);
}

void SimulatedPlacementAdNetwork::RemoveListener(
    const std::shared_ptr<PlacementAdListener>& listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(listeners_, [&](const std::weak_ptr<PlacementAdListener>& w) {
    auto l = w.lock();
    // Entries whose listener is gone are swept out as well.
    return !l || l == listener;
  });
}

// Copies the live listeners as strong references. Callers loop over the copy without the lock, so
// a listener may call Show or RemoveListener from its callback; one removed in mid-loop still gets
// that call.
std::vector<std::shared_ptr<PlacementAdListener>> SimulatedPlacementAdNetwork::Listeners() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<PlacementAdListener>> out;
  for (auto& w : listeners_)
    if (auto l = w.lock()) out.push_back(l);
  return out;
}

}  // namespace engine
