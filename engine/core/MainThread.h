#pragma once
// Worker threads hand results to game code through here; the frame drains the
// queue on the main thread before Update.
#include <functional>

namespace engine {

class MainThread {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> work);
  // Runs everything posted so far (main thread only). Returns how many ran.
  static int Drain();
  static void MarkCurrentThreadAsMain();
  static bool IsMainThread();
};

}  // namespace engine
