#pragma once
// The revival screen of a lost song: three seconds of count-down, then a
// rewarded interstitial; watching it revives the player in the same run,
// anything else (skip, failure, no ad ready) ends the game.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/RewardAds.h"
#include "game/ui/TimeCountDown.h"

class GameController;

class ReplayGame : public engine::Component {
 public:
  static constexpr int kCountDownSeconds = 3;

  engine::Ref<TimeCountDown> txtCountDown;
  // Set by the scene.
  RewardAds ads;

  void OnEnable() override;
  void OnDisable() override;
  void OnCountDownEnd(bool unused);
  void ShowAdsRewardToRevival();
  void Skip();
};
