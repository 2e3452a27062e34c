#include "game/scenes/LevelSelectBack.h"

#include "engine/scene/SceneManager.h"
#include "game/core/AlphaLoading.h"

void LevelSelectBack::Start() {
  if (auto* loading = AlphaLoading::Instance()) loading->EndLoading();
}

void LevelSelectBack::OnBackButtonClick() {
  // One load is enough; a second press while it runs would only start another.
  if (loading_) return;
  if (auto* overlay = AlphaLoading::Instance()) overlay->StartLoading();
  loading_ = engine::SceneManager::LoadSceneAsync(kBackScene);
}
