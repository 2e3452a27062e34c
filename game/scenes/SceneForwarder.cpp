/*
 * Loads the scene named in nextScene from Start, so the name must be set before then.
 */
#include "game/scenes/SceneForwarder.h"

#include "engine/scene/SceneManager.h"

void SceneForwarder::Start() {
  engine::SceneManager::LoadScene(nextScene);
}
