#pragma once
// The ball store of the classic screen: one cell per ball offered, each bought once with
// diamonds and then chosen; the chosen ball's id is stored. The cells are kept here by
// reference, in ball order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

class BallInfo;

class StoreController : public engine::Component {
 public:
  // Ball i uses picture and tint i mod kLookCycle.
  static constexpr int kLookCycle = 10;
  static constexpr const char* kCellName = "BallSelected";

  std::vector<engine::SpriteRef> ballsSprite;
  std::vector<engine::Color> ballsColor;
  std::vector<int> ballsPrice;
  engine::Ref<engine::GameObject> ballContainer;
  // Builds one cell carrying a BallInfo.
  engine::Template ballStoreTemplate;
  engine::Ref<engine::ui::Text> diamondText;
  int ballCount = 7;
  // The new balance after a purchase, for the screen's own diamond counter.
  engine::Event<int> onDiamondChanged;
  // The id of a ball just chosen, for the screen's ball counter.
  engine::Event<int> onBallChosen;

  void Start() override;
  void loadBallInfo();
  void showSelectedBallMenu();
  void hideSelectedBallMenu();
  void updateDiamondNum(int diamonds);

  // Balls offered: ballCount, but never more than there are prices.
  int OfferedCount() const;
  // Balls offered that the player owns: bought, free, or the chosen one.
  int OwnedCount() const;
  BallInfo* cellFor(int id) const;
  const std::vector<engine::Ref<BallInfo>>& cells() const { return cells_; }
  // Null / white when the list has no entry for the ball.
  engine::SpriteRef BallSprite(int id) const;
  engine::Color BallColor(int id) const;

 private:
  std::vector<engine::Ref<BallInfo>> cells_;
};
