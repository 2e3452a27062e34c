/*
 * Keeps one HttpClient for the run and polls it from a hook at the start of each frame. Start,
 * Stop and Fetch share the state behind R().
 */
#include "engine/net/Web.h"

#include "engine/core/World.h"

namespace engine {
namespace {

// Callbacks a frame runs at most, in milliseconds; a burst of answers spreads over frames.
constexpr double kFrameBudgetMs = 1.0;

struct RunClient {
  std::unique_ptr<HttpClient> client;
  World* world = nullptr;
  int hook = -1;
};

RunClient& R() {
  static RunClient r;
  return r;
}

}  // namespace

void Web::Start(World& world, HttpSettings settings) {
  // Removes the old hook first; otherwise two hooks would poll the new client each frame.
  Stop();
  RunClient& r = R();
  r.client = std::make_unique<HttpClient>(std::move(settings));
  r.world = &world;
  r.hook = world.AddHook(FramePhase::BeginFrame, [] {
    if (R().client) R().client->Poll(kFrameBudgetMs);
  });
}

void Web::Stop() {
  RunClient& r = R();
  if (r.world && r.hook >= 0) r.world->RemoveHook(r.hook);
  r.world = nullptr;
  r.hook = -1;
  r.client.reset();
}

HttpClient* Web::Client() {
  return R().client.get();
}

std::shared_ptr<WebFetch> Web::Fetch(HttpRequest request, Ref<Object> owner) {
  auto fetch = std::make_shared<WebFetch>();
  if (!Client()) {
    fetch->done = true;
    fetch->result = {HttpOutcome::Refused, 0, {}, "no web client"};
    return fetch;
  }
  // The callback shares ownership of `fetch`, so it may outlive the caller's copy. If the owner
  // dies or Stop runs first, `done` stays false.
  Client()->Send(
      std::move(request),
      [fetch](const HttpResult& result) {
        fetch->result = result;
        fetch->done = true;
      },
      owner);
  return fetch;
}

}  // namespace engine
