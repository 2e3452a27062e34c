#pragma once
// One cell of the ball store: the ball's picture in its tint, its price while it is not
// bought, and a mark when it is the chosen one. Tapping it buys the ball with diamonds or
// chooses it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StoreController;

enum class BallState { LOCKED = 0, UNSELECTED = 1, SELECTED = 2 };

class BallInfo : public engine::Component {
 public:
  static constexpr const char* kLockedText = "Locked";
  static constexpr const char* kSelectedText = "Selected";
  static constexpr const char* kNotEnoughDiamond = "Not enough diamond!";
  static constexpr const char* kNotEnoughToast =
      "Kh\xc3\xb4ng \xc4\x91\xe1\xbb\xa7 kim c\xc6\xb0\xc6\xa1ng!";

  engine::Ref<engine::ui::Text> selectedText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> img;
  engine::Ref<engine::GameObject> priceObj;
  // Shown only on the chosen ball, when the layout has one.
  engine::Ref<engine::GameObject> selectedMark;
  int price = 0;
  int id = 0;
  // The store that made the cell: its tints, its balance label and its other cells.
  engine::Ref<StoreController> store;

  void setInfo(int ballId, int ballPrice, const engine::SpriteRef& picture, BallState state);
  void updateState(BallState state);
  void selectBall();
  BallState state() const { return state_; }

 private:
  BallState state_ = BallState::LOCKED;
};
