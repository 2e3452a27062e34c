/*
 * Writes the score line and shares one centre line between countdown, messages and the game-over
 * text, where the latest writer wins. Update runs the three timers on unscaled time, so they
 * ignore the time scale.
 */
#include "game/gameplay/PlayHud.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "game/gameplay/GameController.h"

void PlayHud::RefreshScore() {
  if (!scoreLine || !controller) return;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%lld   miss %d   %.2f%%",
                static_cast<long long>(controller->score), controller->missCount,
                controller->GetAccuracy());
  scoreLine->text = buf;
}

void PlayHud::StartCountDown(float seconds) {
  countDown_ = seconds;
}

void PlayHud::ShowReplayScreen() {
  if (centreLine) centreLine->text = "GAME OVER";
  replay_ = replayScreenSeconds;
}

void PlayHud::ShowToast(const char* message) {
  if (centreLine) centreLine->text = message;
  message_ = 3;
}

void PlayHud::HidePausePanel() {
  if (centreLine) centreLine->text.clear();
}

void PlayHud::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (countDown_ > 0) {
    countDown_ -= dt;
    // Rounded up, so 2.3 seconds left shows 3, and the text clears at zero.
    if (centreLine)
      centreLine->text =
          countDown_ > 0 ? std::to_string(static_cast<int>(std::ceil(countDown_))) : "";
  }
  if (message_ > 0 && (message_ -= dt) <= 0 && centreLine) centreLine->text.clear();
  // The timer is reduced only while positive, so leaving for home happens once per replay screen.
  if (replay_ > 0 && (replay_ -= dt) <= 0 && controller) {
    controller->gameOver();
    controller->GoToHome();
  }
}
