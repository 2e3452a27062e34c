/*
 * Turns a value into a bar width and applies it at once or through a tween. When remembering is
 * on, each update also stores the value, and Start brings the stored one back without animation.
 */
#include "game/ui/ProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"

void ProgressBar::Start() {
  // With the pivot on the left edge a change of width moves only the right end.
  if (engine::RectTransform* bar = progressBar.get()) bar->SetPivot({0, 0.5f});
  if (!isSaveLastValue) return;
  if (saveName.empty()) saveName = gameObject()->name();
  UpdateProgressStar(engine::PlayerPrefs::GetFloat(saveName, 0), false);
}

float ProgressBar::WidthFor(float value) const {
  // With the default widths 0.5 gives 540, 0.01 gives 10.8 and is raised to 60, and 1.5 is held at
  // 1080. The inner min keeps the bounds in order when minWidth exceeds progressWidth, since clamp
  // is undefined for reversed bounds.
  return std::clamp(progressWidth * value, std::min(minWidth, progressWidth), progressWidth);
}

void ProgressBar::UpdateProgressStar(float value, bool animate) {
  currentValue = value;
  if (engine::RectTransform* bar = progressBar.get()) {
    engine::Vec2 target{WidthFor(value), bar->sizeDelta().y};
    // A tween still running from an earlier update would go on writing its own width over this
    // one.
    engine::TweenManager::KillTarget(bar);
    if (animate) {
      engine::Ref<engine::RectTransform> ref(bar);
      engine::Tweens::To<engine::Vec2>([ref] { return ref ? ref->sizeDelta() : engine::Vec2{}; },
                                       [ref](const engine::Vec2& v) {
                                         if (ref) ref->SetSizeDelta(v);
                                       },
                                       target, animateTime)
          ->SetTarget(ref);
    } else {
      bar->SetSizeDelta(target);
    }
  }
  if (isSaveLastValue) SaveProgress();
}

void ProgressBar::SaveProgress() {
  if (saveName.empty()) saveName = gameObject()->name();
  engine::PlayerPrefs::SetFloat(saveName, currentValue);
  engine::PlayerPrefs::Save();
}
