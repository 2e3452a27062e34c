/*
 * Fetches the stored best for a key, writes it to a text and hides the whole object while the best
 * is not above 0.
 */
#include "game/gameplay/HighScore.h"

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"

void HighScore::Start() {
  RefreshInfo(id);
}

std::string HighScore::LabelText(int best) {
  return "Highscore: " + engine::text::FormatThousands(static_cast<double>(best));
}

void HighScore::RefreshInfo(const std::string& key) {
  id = key;
  // A text in the children is preferred; one on the object itself is the fallback.
  auto* label = GetComponentInChildren<engine::ui::Text>(true);
  if (!label) label = GetComponent<engine::ui::Text>();
  const int best = GameStatic::getHighScore(key);
  if (label) label->SetText(LabelText(best));
  gameObject()->SetActive(best > 0);
}
