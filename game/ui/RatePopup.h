#pragma once
// Now and then after a good result, asks whether the player likes the game and, if so,
// invites them to rate it on its store page. Once they have gone there it never asks again.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

class RatePopup : public Popup {
 public:
  static constexpr const char* enjoy =
      "B\xe1\xba\xa1n y\xc3\xaau qu\xc3\xad c\xc3\xb3 th\xc3\xad"
      "ch tr\xc3\xb2 ch\xc6\xa1i n\xc3\xa0y "
      "hay c\xe1\xba\xa7n th\xc3\xaam b\xc3\xa0i h\xc3\xa1t kh\xc3\xb4ng?";
  static constexpr const char* like =
      "H\xc3\xa3y b\xc3\xacnh lu\xe1\xba\xadn tr\xc3\xaan trang \xe1\xbb\xa9ng d\xe1\xbb\xa5ng "
      "gi\xc3\xbap m\xc3\xacnh nh\xc3\xa9?";
  static constexpr const char* dont_like =
      "M\xc3\xa9o th\xc3\xad"
      "ch th\xc3\xac th\xc3\xb4i :))";
  static constexpr int showChanceRange = 3;
  static constexpr const char* kRatedKey = "Rated";

  engine::Ref<engine::ui::Text> status;
  engine::Ref<engine::ui::Button> btnYes, btnNo;

  void Start() override;
  void RandomShow();
  void ShowLikeQuestion();
  void ShowLike();
  void showUnlike();
  void RateNow();
  void RemindLater();
  void NotRate();

  static bool IsRated();

 private:
  void Ask(const char* yesLabel, const char* noLabel, const char* question,
           void (RatePopup::*onYes)(), void (RatePopup::*onNo)());
  // The answers bound by the last question; other listeners (the click sound) stay.
  int yesListener_ = 0, noListener_ = 0;
};
