#pragma once
// A worker thread that ad networks raise their events on, as real networks do.
// RunAndWait hands one task over and returns once it has run, so a frame that
// delivers events stays repeatable under the manual clock.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class EventThread {
 public:
  explicit EventThread(std::string name);
  ~EventThread();
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Runs `task` on the worker and waits for it. A task that throws is logged.
  // Called from the worker itself, the task runs at once.
  void RunAndWait(std::function<void()> task);
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop();

  std::string name_;
  std::mutex callerMutex_;  // one hand-over at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::function<void()> task_;
  bool hasTask_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
