// The floating score texts over boxes and the speed bonuses (kept for the score rules; no
// step of the session calls them).
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/FloatingScoreText.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayTuning.h"

// Puts a "+n" text over a box, reusing a pooled one before building another, and works out
// whole-number score bonuses from the board's speed and the game speed.
void GameController::playAddScoreText(BoxBase& box, int n) {
  engine::GameObject* text = boxNumPool.Take();
  if (!text) {
    if (boxNumTxtTemplate.empty()) {
      engine::Log::Warning("No score text template for the boxes");
      return;
    }
    engine::Transform* area =
        GameStatic::ins && GameStatic::ins->boxScoreArea ? GameStatic::ins->boxScoreArea.get()
                                                         : transform();
    text = engine::Resources::Instantiate(boxNumTxtTemplate, area);
    if (!text) return;
    boxNumPool.Track(text);
  }
  text->SetActive(true);
  if (auto* floating = text->GetComponent<FloatingScoreText>())
    floating->ShowOver(mainCamera.get(), box.transform(), "+" + std::to_string(n));
  box.scoreText = text;
}

int GameController::GetScoreBonusBySpeed() const {
  // Whole units above the base speed: base 10 and speed 12.7 give 2, and anything slower than the
  // base gives 0.
  return static_cast<int>(std::floor(std::max(0.0f, boxSpeed - tuning::DBSPEED())));
}

int GameController::GetScoreBonusByGameSpeed() const {
  // The cast drops the fraction, so 1.25 gives 2. There is no floor at zero: 0.5 gives -5.
  return static_cast<int>((gameSpeed - 1) * 10);
}
