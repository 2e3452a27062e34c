/*
 * Holds posted tasks in a mutex-guarded queue until Drain runs them in posting order on the
 * calling thread.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> items;
  // Starts as whichever thread first touches the queue, until MarkCurrentThreadAsMain sets it.
  std::thread::id mainId = std::this_thread::get_id();
};
Queue& Q() {
  static Queue q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(Q().mutex);
  Q().items.push_back(std::move(work));
}

int MainThread::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(Q().mutex);
    // Tasks run outside the lock, so one may call Post; its work waits for the next Drain.
    batch.swap(Q().items);
  }
  int n = 0;
  for (auto& w : batch) {
    try {
      w();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread task failed: ") + e.what());
    }
    // A task that threw a std::exception is counted too.
    ++n;
  }
  return n;
}

void MainThread::MarkCurrentThreadAsMain() { Q().mainId = std::this_thread::get_id(); }
bool MainThread::IsMainThread() { return std::this_thread::get_id() == Q().mainId; }

}  // namespace engine
