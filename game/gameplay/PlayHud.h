#pragma once
// A plain HUD for the play session: score line, count-down and toasts, drawn
// as world text above the board.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "game/gameplay/SessionHud.h"

class GameController;

class PlayHud : public engine::Component, public SessionHud {
 public:
  engine::Ref<GameController> controller;
  engine::Ref<engine::TextRenderer> scoreLine;
  engine::Ref<engine::TextRenderer> centreLine;
  // Without a replay screen, a lost game returns to the menu after this long.
  float replayScreenSeconds = 2.5f;

  void RefreshScore() override;
  void StartCountDown(float seconds) override;
  void ShowReplayScreen() override;
  void ShowToast(const char* message) override;
  void HidePausePanel() override;
  void Update() override;

 private:
  float countDown_ = -1;
  float message_ = -1;
  float replay_ = -1;
};
