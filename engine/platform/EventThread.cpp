/*
 * Runs tasks one at a time on a worker thread while the calling thread blocks. mutex_ guards the
 * task slot and the two flags; wake_ tells the worker about a task or a stop, and done_ tells the
 * caller that the task has finished.
 */
#include "engine/platform/EventThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

EventThread::EventThread(std::string name) : name_(std::move(name)) {
  thread_ = std::thread([this] { Loop(); });
}

EventThread::~EventThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventThread::RunAndWait(std::function<void()> task) {
  if (!task) return;
  // Waiting here on the worker would deadlock, since only the worker can finish the task.
  if (std::this_thread::get_id() == thread_.get_id()) {
    task();
    return;
  }
  std::lock_guard<std::mutex> oneCaller(callerMutex_);
  std::unique_lock<std::mutex> lock(mutex_);
  if (stop_) return;
  task_ = std::move(task);
  hasTask_ = true;
  wake_.notify_all();
  done_.wait(lock, [this] { return !hasTask_ || stop_; });
  // The task (and whatever it owns) dies here, on the caller's thread, never on the worker.
  std::function<void()> finished = std::move(task_);
  task_ = nullptr;
  lock.unlock();
}

void EventThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasTask_ || stop_; });
    // A task already handed over is still run before a stop ends the loop.
    if (stop_ && !hasTask_) return;
    std::function<void()>& task = task_;
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      Log::Error(name_ + ": event handler failed: " + e.what());
    } catch (...) {
      Log::Error(name_ + ": event handler failed");
    }
    lock.lock();
    hasTask_ = false;
    done_.notify_all();
  }
}

}  // namespace engine
