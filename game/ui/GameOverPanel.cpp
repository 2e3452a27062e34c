/*
 * Fills the lost run's texts from the running session when the panel is enabled, and passes the
 * replay and leave requests on to that session; without a session these calls do nothing.
 */
#include "game/ui/GameOverPanel.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"

void GameOverPanel::OnEnable() {
  GameController* gc = GameUI::Session();
  if (!gc) return;
  std::optional<Song> song = gc->level ? gc->level->currentSong() : std::nullopt;
  engine::Log::Info("Game over panel: " + gc->songID + " score " + std::to_string(gc->score));
  // The raw song id stands in when there is no level or no current song.
  if (songText) songText->SetText(song ? song->songName : gc->songID);
  if (scoreText)
    scoreText->SetText("\xc4\x90i\xe1\xbb\x83m: " +
                       engine::text::FormatThousands(static_cast<double>(gc->score)));
}

void GameOverPanel::PlayAgain() {
  if (GameController* gc = GameUI::Session()) gc->ReloadScene();
}

void GameOverPanel::Leave() {
  if (GameController* gc = GameUI::Session()) gc->GoToHome();
}
