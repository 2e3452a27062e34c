/*
 * Sets up the run services, then leaves a SceneForwarder pointed at the Home scene.
 */
#include "engine/core/GameObject.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/scenes/SceneForwarder.h"

void BuildMainScene() {
  EnsureRunServices();
  engine::GameObject::Create("Main")->AddComponent<SceneForwarder>()->nextScene = "Home";
}
