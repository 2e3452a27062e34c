/*
 * Steps through the difficulties in a ring, starting from the level controller's mode when there
 * is one, and shows the marker of the current one.
 */
#include "game/ui/SelectMode.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/LevelController.h"

void SelectMode::Start() {
  if (LevelController* lc = LevelController::ins.get())
    currentDifficultMode = lc->gameDifficultMode;
  RefreshMarkers();
}

void SelectMode::NextMode() {
  Step(1);
}

void SelectMode::PreviousMode() {
  Step(-1);
}

void SelectMode::Step(int delta) {
  // Adding kModeCount keeps the remainder from going negative: back from 0 gives (0 - 1 + 3) % 3 =
  // 2, and forward from 2 gives 6 % 3 = 0.
  const int mode = (static_cast<int>(currentDifficultMode) + delta + kModeCount) % kModeCount;
  currentDifficultMode = static_cast<DifficultMode>(mode);
  RefreshMarkers();
  if (ads) ads->ShowAdsAndLoading(false, nullptr, nullptr);
}

void SelectMode::RefreshMarkers() {
  const int current = static_cast<int>(currentDifficultMode);
  // The list may be short or hold empty entries; those modes simply have no marker.
  for (size_t i = 0; i < listDifficultMode.size(); ++i)
    if (engine::GameObject* marker = listDifficultMode[i].get())
      marker->SetActive(static_cast<int>(i) == current);
}
