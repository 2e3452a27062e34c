/*
 * Looks the high score up anew on each refresh and switches the label's whole object, so a hidden
 * label returns once a score is stored.
 */
#include "game/scenes/WeekBestScore.h"

#include "engine/core/GameObject.h"
#include "game/core/GameStatic.h"

void WeekBestScore::RefreshInfo(const std::string& key) {
  engine::ui::Text* text = label.get();
  if (!text) return;
  const int best = GameStatic::getHighScore(key);
  text->SetText("Highscore: " + std::to_string(best));
  text->gameObject()->SetActive(best != 0);
}
