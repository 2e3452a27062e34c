#pragma once
// The second video-ad network: one game id, ads by placement name. Listener
// calls may arrive on the network's own thread.
#include <memory>
#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

class PlacementAdListener {
 public:
  virtual ~PlacementAdListener() = default;
  virtual void OnReady(const std::string& /*placementId*/) {}
  virtual void OnError(const std::string& /*message*/) {}
  virtual void OnStart(const std::string& /*placementId*/) {}
  virtual void OnFinish(const std::string& placementId, ShowResult result) = 0;
};

class PlacementAdNetwork {
 public:
  // The placement shown when none is named.
  static constexpr const char* kDefaultPlacement = "video";

  virtual ~PlacementAdNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placementId = kDefaultPlacement) const = 0;
  // A placement that is not ready finishes at once with Failed.
  virtual void Show(const std::string& placementId = kDefaultPlacement) = 0;
  // Listeners are held weakly: one that is gone is skipped.
  virtual void AddListener(std::shared_ptr<PlacementAdListener> listener) = 0;
  virtual void RemoveListener(const std::shared_ptr<PlacementAdListener>& listener) = 0;
};

}  // namespace engine
