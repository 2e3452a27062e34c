/*
 * Forwards scene calls to the current World, looked up afresh on each call. Without a world a
 * registration is dropped, loads and lookups give false or nullptr, and the active scene name is
 * empty, so callers need no check first.
 */
#include "engine/scene/SceneManager.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
  if (World* w = World::Current()) w->RegisterScene(name, std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name) {
  World* w = World::Current();
  return w && w->LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  World* w = World::Current();
  return w ? w->LoadSceneAsync(name) : nullptr;
}

std::string SceneManager::GetActiveSceneName() {
  World* w = World::Current();
  return w ? w->activeSceneName() : std::string();
}

bool SceneManager::HasScene(const std::string& name) {
  World* w = World::Current();
  return w && w->HasScene(name);
}

}  // namespace engine
