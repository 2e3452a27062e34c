/*
 * Steps through pages that pair a sprite with a description. Start fixes the last page's index,
 * and nextStep moves on until that page, then hides the object and rewinds.
 */
#include "game/ui/Tutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Tutorial::Start() {
  // Without pages this is -1, so nextStep goes straight to closing.
  maxStep = PageCount() - 1;
  init();
}

int Tutorial::PageCount() const {
  // The shorter list decides: 4 sprites with 3 descriptions make 3 pages.
  return static_cast<int>(std::min(sprites.size(), descriptions.size()));
}

bool Tutorial::IsShown() const {
  return gameObject()->activeInHierarchy();
}

void Tutorial::init() {
  currentStep = 0;
  ShowPage(0);
}

void Tutorial::show() {
  if (PageCount() == 0) {
    engine::Log::Warning("Tutorial: no pages to show");
    return;
  }
  gameObject()->SetActive(true);
}

void Tutorial::hide() {
  gameObject()->SetActive(false);
}

void Tutorial::nextStep() {
  if (currentStep < maxStep) {
    ++currentStep;
    ShowPage(currentStep);
    return;
  }
  hide();
  init();
}

void Tutorial::ShowPage(int step) {
  if (step < 0 || step >= PageCount()) return;
  const auto i = static_cast<size_t>(step);
  if (currentImage) currentImage->sprite = sprites[i];
  if (currentDescription) currentDescription->SetText(descriptions[i]);
  if (pageNumber) pageNumber->SetText(std::to_string(step + 1) + "/" + std::to_string(PageCount()));
}
