#pragma once
// The overlay of a play session: score line, start count-down, play mode and
// story mode, pause panel, the revival screen and the replay-after-ad action.
// It keeps no game state: it reads the session when it writes, and acts by
// calling into it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/gameplay/RewardAds.h"
#include "game/gameplay/SessionHud.h"
#include "game/gameplay/SoundCalls.h"

class GameController;

class GameUI : public engine::Component, public SessionHud {
 public:
  static constexpr float kCountDownStep = 0.5f;
  static constexpr int kCountDownFirstStep = 4;

  engine::Ref<engine::GameObject> gStartGameCountDown;
  std::vector<engine::Ref<engine::GameObject>> listCountDown;
  engine::Ref<engine::GameObject> gReplayScreen;
  engine::Ref<engine::ui::Text> textInfo;
  engine::Ref<engine::GameObject> gButtonSkip;
  std::vector<engine::Ref<engine::GameObject>> listStartGame;
  // The pause panel, hidden again when the app comes back from the background.
  engine::Ref<engine::GameObject> pausePanel;
  // Set by the scene.
  RewardAds ads;
  SoundCalls sound;
  std::function<void(const std::string&)> toast;

  // The session it serves: the global state's, else the running one.
  static GameController* Session();
  // "{singer} | {title}\n Score:{total} | Misses:{misses} | Accuracy:{accuracy}%".
  static std::string ScoreLine(const std::string& singer, const std::string& title, long long total,
                               int misses, float accuracy);

  void UpdateScoreInfo();
  void StartAnimation();
  void EndAnimation();
  void StartGameCount();
  engine::Routine CountDown();
  void ShowCountDownStep(int i);
  void OnPauseButtonClick(engine::GameObject* panel);
  void OnPauseScreenPlayButtonClick(engine::GameObject* panel);
  void OnPauseScreenExitButtonClick();
  void ShowReplayScreen() override;
  void ShowAdsRewardToRevival();

  // What the session tells its HUD.
  void RefreshScore() override { UpdateScoreInfo(); }
  void StartCountDown(float /*seconds*/) override { StartGameCount(); }
  void StoryAnimationStarted() override { StartAnimation(); }
  void StoryAnimationEnded() override { EndAnimation(); }
  void ShowPausePanel() override;
  void HidePausePanel() override;
  void StopCountDown() override;
  void ShowToast(const char* message) override;

 private:
  void SetPlayMode(bool play);
  engine::RoutineHandle countDown_;
};
