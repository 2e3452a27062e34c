#pragma once
// An event an ad network raises, possibly from its own thread. Handlers are
// copied out under the lock and called outside it, so a handler may
// subscribe, raise or call back into the network.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void Subscribe(Handler handler) {
    if (!handler) return;
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
  }
  void Raise(Args... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace engine
