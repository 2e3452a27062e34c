#pragma once
// The panel of a lost run: the song, the score it reached, and two ways on:
// play the song again from its start, or leave for the menu.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GameOverPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> songText;
  engine::Ref<engine::ui::Text> scoreText;

  // Fills the texts from the running session each time the panel shows.
  void OnEnable() override;

  // A fresh session of the same song.
  static void PlayAgain();
  // Back to the menu, through the session's way out (overlay and interstitial).
  static void Leave();
};
