/*
 * Fills the week panel from the level controller's currentWeek and steps that number to
 * neighbouring weeks. The panel keeps no week of its own. Refresh answers false for a week without
 * songs, which is how Step knows to skip it.
 */
#include "game/gameplay/WeekSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Unicode.h"
#include "game/gameplay/HighScoreLabel.h"
#include "game/gameplay/LevelController.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

bool WeekSelect::Refresh() {
  LevelController* lc = LevelController::ins.get();
  if (!lc) {
    engine::Log::Warning("Week panel: no level controller");
    return false;
  }
  const int w = lc->currentWeek;
  const int unlocked = LevelController::GetWeekUnlock();
  std::vector<Song> songs = lc->GetWeekSong(w);
  // Leaves before any widget changes, so Step can restore the old number and still match what is
  // shown.
  if (songs.empty()) return false;

  for (std::size_t i = 0; i < listTracks.size(); ++i) {
    engine::ui::Text* text = listTracks[i].get();
    if (!text) continue;
    // With 3 songs and 5 rows, rows 3 and 4 are hidden.
    bool listed = i < songs.size();
    text->gameObject()->SetActive(listed);
    if (listed) text->SetText(songs[i].songName);
  }
  if (auto* label = dynamic_cast<IHighScoreLabel*>(highScore.get()))
    label->RefreshInfo("week-" + std::to_string(w));
  if (currentWeek) currentWeek->SetText(engine::text::ToUpper(songs.front().singer));
  // A locked week can be viewed but not started: with 2 unlocked, week 2 offers start and week 3
  // the lock.
  Show(gLockWeek, w > unlocked);
  Show(gStartGame, w <= unlocked);
  Show(gNextWeek, w < lc->GetMaxWeek());
  Show(gPrevWeek, w > 0);
  return true;
}

void WeekSelect::NextWeek() {
  Step(+1);
}
void WeekSelect::PrevWeek() {
  Step(-1);
}

void WeekSelect::Step(int direction) {
  LevelController* lc = LevelController::ins.get();
  if (!lc) return;
  const int start = lc->currentWeek;
  const int bound = direction > 0 ? lc->GetMaxWeek() : 0;
  while (direction > 0 ? lc->currentWeek < bound : lc->currentWeek > bound) {
    lc->currentWeek += direction;
    if (Refresh()) return;
  }
  // No week with songs that way: stay on the week the panel shows.
  lc->currentWeek = start;
}
