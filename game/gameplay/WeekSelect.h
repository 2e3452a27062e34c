#pragma once
// The week panel of the mode screen: one story week with its song names, best
// week score and title, whether it is open, and stepping to the next or
// previous week that has songs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class WeekSelect : public engine::Component {
 public:
  // A HighScore label (answers IHighScoreLabel).
  engine::Ref<engine::Component> highScore;
  std::vector<engine::Ref<engine::ui::Text>> listTracks;
  engine::Ref<engine::ui::Text> currentWeek;
  engine::Ref<engine::GameObject> gNextWeek;
  engine::Ref<engine::GameObject> gPrevWeek;
  engine::Ref<engine::GameObject> gLockWeek;
  engine::Ref<engine::GameObject> gStartGame;

  void OnEnable() override { Refresh(); }

  // Shows the level controller's current week; false (panel unchanged) when
  // that week has no songs.
  bool Refresh();
  void NextWeek();
  void PrevWeek();

 private:
  void Step(int direction);
};
