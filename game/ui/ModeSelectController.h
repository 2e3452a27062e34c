#pragma once
// The mode screen: story (a week from the week panel) or free play (the song list), with the
// difficulty from the carousel. A locked week can be tried after a rewarded video.
// Interstitials are offered on the way out once enough games have been played.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/WeekSelect.h"
#include "game/ui/MenuAds.h"
#include "game/ui/SelectMode.h"

class ModeSelectController : public engine::Component {
 public:
  static constexpr const char* kConfirmSound = "confirmMenu";
  static constexpr const char* kNoAdsToast = "No ads! Please try again later!";
  static constexpr const char* kSkippedAdsToast = "You skip ads! Finish ads to unlock character!";
  static constexpr float kStartDelay = 1.0f;

  engine::Ref<SelectMode> selectMode;
  // Inactive until the story button is pressed.
  engine::Ref<WeekSelect> weekSelect;
  bool isStarting = false;
  std::shared_ptr<IMenuAds> ads;

  void Start() override;

  void OnClickStoryMode();
  void OnClickFreePlay();
  void OnClickStartStoryMode();
  void OnClickTryWeekWithAds();

  // True when the week the panel shows is beyond the stored open week.
  static bool IsCurrentWeekLocked();

 private:
  engine::Routine DelayedSceneRoutine();
  engine::Routine StartWeekRoutine(GameMode mode, bool isTryWeek);
  void BeginStart();
  void CommitDifficulty();
  // Loads the scene, after an interstitial once enough games have been played.
  void LeaveTo(const std::string& scene);
};
