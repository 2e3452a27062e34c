#pragma once
// The title screen: starts the menu music, counts the launch and offers one play button.
// A new player goes straight into the first song, everybody else to the mode selection.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class HomeController : public engine::Component {
 public:
  static constexpr const char* kMenuMusic = "menuTheme";
  static constexpr const char* kConfirmSound = "confirmMenu";
  static constexpr float kNextSceneDelay = 1.0f;

  void Start() override;
  // The play button.
  void EnterGame();

  // Where the play button leads once the launch counter reads `timesPlayed`.
  static std::string NextSceneFor(int timesPlayed);
  // Name of the graphics quality level this build runs at.
  static const char* QualityLevelName() { return "Default"; }

 private:
  engine::Routine LoadNextSceneRoutine();
};
