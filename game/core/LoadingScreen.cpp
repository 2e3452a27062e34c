/*
 * Start begins the background load, and Update then turns its progress into bar width and label
 * text each frame.
 */
#include "game/core/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/GameConstants.h"

void LoadingScreen::Start() {
  operation_ = engine::SceneManager::LoadSceneAsync(kNextScene);
}

std::string LoadingScreen::LabelFor(float p, float seconds) {
  if (p > 0.5f && seconds > 5) {
    // Whole seconds left, rounded up: with a limit of 20 and 7.2 seconds gone, 12.8 shows as 13.
    // Past the limit it stays at 0.
    const int limit = GameConstants::maxLoadingMillis / 1000;
    int remaining = static_cast<int>(std::ceil(static_cast<float>(limit) - seconds));
    remaining = std::clamp(remaining, 0, 15000);
    return "Bật mạng để tải bài hát mới..." + std::to_string(remaining) + "s";
  }
  return std::to_string(static_cast<int>(p * 100)) + "%";
}

void LoadingScreen::Update() {
  float p = operation_ ? engine::mathf::Clamp01(operation_->progress) : 0;
  if (auto* image = fill.get()) {
    if (auto* rt = image->rectTransform()) {
      engine::Vec2 size = rt->sizeDelta();
      // Half progress with the default widths gives 76.86 + 0.5 x 557.46 = 355.59; the height is
      // kept.
      rt->SetSizeDelta({minFillWidth + p * (maxFillWidth - minFillWidth), size.y});
    }
  }
  if (percentText) percentText->SetText(LabelFor(p, elapsed));
  elapsed += engine::Time::deltaTime();
}
