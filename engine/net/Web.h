#pragma once
// The run's web client: started with the world and polled at the start of every
// frame, so callbacks and awaited results arrive on the main thread.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"

namespace engine {

class World;

// A request a routine waits on: `done` turns true once `result` is in.
struct WebFetch {
  bool done = false;
  HttpResult result;
};

class Web {
 public:
  // Replaces any client started before.
  static void Start(World& world, HttpSettings settings);
  // Cancels what is in flight; callbacks no longer run.
  static void Stop();
  // Null while no client runs.
  static HttpClient* Client();
  // Sends through the run's client; without one the fetch is done at once, refused.
  static std::shared_ptr<WebFetch> Fetch(HttpRequest request, Ref<Object> owner = {});
};

}  // namespace engine
