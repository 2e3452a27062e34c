#pragma once
// The classic song list's end of a game: the revival offer with its timer and
// ad button, and the result screen with score, best score, speed and stars
// that pop in one after another. It stores nothing: the list screen has saved
// the scores before it calls in.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/RewardAds.h"
#include "game/ui/NumberRunning.h"
#include "game/ui/TimeCountDown.h"

class GameResult : public engine::Component {
 public:
  static constexpr float kStarScaleTime = 0.2f;
  static constexpr float kStarDelayStep = 0.5f;
  static constexpr float kUnlockCheckDelay = 1.0f;

  engine::Ref<engine::GameObject> resultScreen;
  engine::Ref<engine::ui::Text> songNameText, currentScoreText, highScoreText, speedText;
  engine::Ref<engine::GameObject> star1, star2, star3;
  std::vector<engine::Ref<engine::GameObject>> effectStar;
  engine::Ref<engine::GameObject> revivalDialog;
  engine::Ref<engine::ui::Image> timeImage;
  engine::Ref<engine::GameObject> dialogStar1, dialogStar2, dialogStar3;
  engine::Ref<engine::ui::Text> dialogCurrentScoreText, dialogHighScoreText;
  engine::Ref<NumberRunning> rankTextRunning;
  engine::Ref<TimeCountDown> timeRemainCountDown;
  engine::Ref<engine::ui::Button> rankingBtn;

  int totalTimeRemain = 20;
  std::string songName;
  int currentScore = 0;
  int bestScore = 0;
  int numStar = 0;
  float speed = 0;
  float timeRemain = 0;
  int rank = 0, previousRank = 0, rankTotal = 0;

  // Set by the scene: the rewarded ads, the star sound (GameSounds by default)
  // and the rating question asked after a good result.
  RewardAds ads;
  std::function<void(int stars)> starSound;
  std::function<void()> askForRating;

  void Update() override;

  void showRevivalDialog(const std::string& name, int score, int best, int stars, float speedValue);
  void hideRevivalDialog();
  bool isShowRevivalDialog() const;
  void showAdsRewardToRevival();
  void showGameResult(const std::string& name, int score, int best, int stars, float speedValue);
  void showGameResult();
  void hideGameResult();
  bool isShowGameResult() const;
  void updateRankText(int newRank, int previous, int total);
  void ShowStars();
  void RevealStar1();
  void RevealStar2();
  void RevealStar3();
  void OnRevivalTimeOut(bool unused);
  void OnRankRunDone();

  // "Tốc độ: x1.5" for a stored speed of 15.
  static std::string SpeedText(float speedValue);

 private:
  void Reveal(const engine::Ref<engine::GameObject>& star, int stars);
  void FillResult(const std::string& name, int score, int best);
  void ScheduleUnlockCheck();
};
