#pragma once
// The online services of a run, made once in "Main": the backend client, the
// remote configuration, reachability, pictures for ImageLoad through the web
// client, and the catalogue fetched from the backend when one is configured.
// Without a configured backend nothing is sent and the game plays offline.
#include <functional>

class OnlineServices {
 public:
  enum class CatalogueState { Off, Fetching, Fetched, Failed };

  static void EnsureStarted();
  static CatalogueState catalogueState();
  // Runs `done` once the start-up catalogue fetch has ended (at once when it has).
  static void WhenCatalogueSettled(std::function<void()> done);
  // Forgets the run's state (tests).
  static void Reset();
};
