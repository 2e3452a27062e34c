/*
 * Holds the process's one game service and provides the local one, which takes the player's name
 * from the settings or the environment.
 */
#include "engine/platform/GameServices.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine {
namespace {

std::unique_ptr<GameServices>& Slot() {
  static std::unique_ptr<GameServices> service;
  return service;
}

std::string LocalUserName() {
  std::string stored = PlayerPrefs::GetString(LocalGameServices::kPlayerNameKey, "");
  if (!stored.empty()) return stored;
  for (const char* var : {"USER", "LOGNAME"}) {
    if (const char* v = std::getenv(var); v && *v) return v;
  }
  return {};
}

}  // namespace

GameServices& GameServices::Instance() {
  // Created on first use, and again after SetInstance(nullptr); the new local service starts
  // signed out.
  if (!Slot()) Slot() = std::make_unique<LocalGameServices>();
  return *Slot();
}

void GameServices::SetInstance(std::unique_ptr<GameServices> service) {
  Slot() = std::move(service);
}

void LocalGameServices::Authenticate(AuthCallback done) {
  std::string name = LocalUserName();
  authenticated_ = !name.empty();
  playerName_ = name;
  if (!authenticated_) Log::Warning("Game services: no local player name, sign-in failed");
  // The signed-in state changes at once but the callback is posted, so it carries a copy of this
  // attempt's result.
  bool ok = authenticated_;
  if (done) MainThread::Post([done = std::move(done), ok] { done(ok); });
}

}  // namespace engine
