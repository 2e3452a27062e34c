// The ball store over a hand-made cell template: buying with diamonds, choosing, what the
// cells show when the store opens, and lists shorter than the balls offered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameStatic.h"
#include "game/ui/BallInfo.h"
#include "game/ui/StoreController.h"

using namespace engine;

namespace {

class BallStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(tw_.dataDir())); }
  void TearDown() override { PlayerPrefs::Close(); }

  static GameObject* Cell(Transform* parent) {
    GameObject* go = ui::CreateUiObject("Cell", parent);
    auto* info = go->AddComponent<BallInfo>();
    info->selectedText = ui::CreateUiObject("State", go->transform())->AddComponent<ui::Text>();
    GameObject* price = ui::CreateUiObject("Price", go->transform());
    info->priceText = ui::CreateUiObject("PriceText", price->transform())->AddComponent<ui::Text>();
    info->priceObj = price;
    info->img = ui::CreateUiObject("Ball", go->transform())->AddComponent<ui::Image>();
    return go;
  }

  // Seven balls: ball 0 free, ball i costs 10 * i.
  StoreController* MakeStore(int pictures = 7, int tints = 7, int prices = 7, int count = 7) {
    GameObject* root = ui::CreateUiObject("BallStore");
    auto* store = root->AddComponent<StoreController>();
    for (int i = 0; i < pictures; ++i) store->ballsSprite.push_back(std::make_shared<Sprite>());
    for (int i = 0; i < tints; ++i) store->ballsColor.push_back(Color(0.1f * i, 0.5f, 1, 1));
    for (int i = 0; i < prices; ++i) store->ballsPrice.push_back(10 * i);
    store->ballCount = count;
    store->ballContainer = ui::CreateUiObject("Balls", root->transform());
    store->ballStoreTemplate = Cell;
    store->diamondText =
        ui::CreateUiObject("Diamonds", root->transform())->AddComponent<ui::Text>();
    tw_.Step();  // start-up loads the cells
    return store;
  }

  static void SetDiamonds(int n) { PlayerPrefs::SetInt("num_diamond", n); }

  vktest::TestWorld tw_;
};

TEST_F(BallStoreTest, BuyingAndChoosingBalls) {
  struct Case {
    const char* name;
    int diamonds;
    bool bought;  // ball 4 (40 diamonds) owned before
    int chosen;   // stored "ball_id" before
    int diamondsAfter;
    int chosenAfter;
    BallState ball4After;
  } cases[] = {
      {"enough diamonds", 55, false, 0, 15, 4, BallState::SELECTED},
      {"exactly the price", 40, false, 0, 0, 4, BallState::SELECTED},
      {"one diamond short", 39, false, 0, 39, 0, BallState::LOCKED},
      {"already bought costs nothing", 3, true, 0, 3, 4, BallState::SELECTED},
      {"already chosen does nothing", 100, true, 4, 100, 4, BallState::SELECTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    SetDiamonds(c.diamonds);
    if (c.bought) GameStatic::unLockBall(4);
    GameStatic::saveBallSelected(c.chosen);
    vktest::LogCapture log;
    StoreController* store = MakeStore();
    ASSERT_EQ(store->cells().size(), 7u);
    BallInfo* ball4 = store->cellFor(4);

    ball4->selectBall();

    EXPECT_EQ(GameStatic::getNumDiamond(), c.diamondsAfter);
    EXPECT_EQ(GameStatic::getBallSelected(), c.chosenAfter);
    EXPECT_EQ(GameStatic::isUnlockBall(4), c.ball4After != BallState::LOCKED);
    EXPECT_EQ(ball4->state(), c.ball4After);
    EXPECT_EQ(ball4->priceObj->activeSelf(), c.ball4After == BallState::LOCKED);
    EXPECT_EQ(log.Contains("Not enough diamond!"), c.diamondsAfter == c.diamonds && !c.bought);
    // The ball chosen before is let go only when another one was chosen.
    if (c.chosen != c.chosenAfter) {
      EXPECT_EQ(store->cellFor(c.chosen)->state(), BallState::UNSELECTED);
      EXPECT_EQ(store->cellFor(c.chosen)->selectedText->text(), "");
    }
    if (c.diamondsAfter != c.diamonds) {
      EXPECT_EQ(store->diamondText->text(), std::to_string(c.diamondsAfter));
    }
    Object::DestroyImmediate(store->gameObject());
  }
}

TEST_F(BallStoreTest, OpeningShowsBoughtBallsAsOwnedAndTheChosenOne) {
  GameStatic::unLockBall(2);
  GameStatic::unLockBall(5);
  GameStatic::saveBallSelected(5);
  SetDiamonds(12);
  StoreController* store = MakeStore();
  store->showSelectedBallMenu();
  EXPECT_EQ(store->diamondText->text(), "12");
  for (int id = 0; id < 7; ++id) {
    SCOPED_TRACE(id);
    BallInfo* cell = store->cellFor(id);
    EXPECT_EQ(cell->gameObject()->name(), "BallSelected" + std::to_string(id));
    EXPECT_EQ(cell->price, 10 * id);
    const bool locked = id != 0 && id != 2 && id != 5;  // ball 0 is free
    const char* mark = id == 5 ? "Selected" : locked ? "Locked" : "";
    EXPECT_EQ(cell->selectedText->text(), mark);
    EXPECT_EQ(cell->priceObj->activeSelf(), locked);
    if (locked) {
      EXPECT_EQ(cell->priceText->text(), std::to_string(10 * id));
    }
    EXPECT_EQ(cell->img->color.r, 0.1f * id) << "each ball in its own tint";
  }
}

TEST_F(BallStoreTest, AStoredBallWithNoCellFallsBackToBallZero) {
  for (int stored : {7, 42, -3}) {
    SCOPED_TRACE(stored);
    GameStatic::saveBallSelected(stored);
    StoreController* store = MakeStore();
    EXPECT_EQ(store->cellFor(0)->state(), BallState::SELECTED);
    EXPECT_EQ(GameStatic::getBallSelected(), 0);
    // Choosing another ball afterwards lets ball 0 go.
    SetDiamonds(10);
    store->cellFor(1)->selectBall();
    EXPECT_EQ(store->cellFor(0)->state(), BallState::UNSELECTED);
    Object::DestroyImmediate(store->gameObject());
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(BallStoreTest, ShortListsAreNeverReadPastTheirEnd) {
  // Two pictures, one tint, five prices for seven balls: five cells, plain looks beyond.
  StoreController* store = MakeStore(2, 1, 5, 7);
  ASSERT_EQ(store->cells().size(), 5u);
  EXPECT_NE(store->cellFor(1)->img->sprite, nullptr);
  EXPECT_EQ(store->cellFor(3)->img->sprite, nullptr);
  EXPECT_EQ(store->cellFor(3)->img->color, Color::White());
  EXPECT_EQ(store->cellFor(5), nullptr);
  EXPECT_EQ(store->BallColor(-1), Color::White());
  Object::DestroyImmediate(store->gameObject());

  // Ten looks repeat: ball 11 wears look 1.
  StoreController* many = MakeStore(10, 10, 12, 12);
  ASSERT_EQ(many->cells().size(), 12u);
  EXPECT_EQ(many->cellFor(11)->img->color, many->ballsColor[1]);
  EXPECT_EQ(many->cellFor(11)->img->sprite, many->ballsSprite[1]);
}

TEST_F(BallStoreTest, CellsAreTheStoresOwnNotFoundByName) {
  // Something else in the scene wears a cell's name.
  GameObject::Create("BallSelected0");
  SetDiamonds(100);
  StoreController* store = MakeStore();
  store->cellFor(3)->selectBall();
  EXPECT_EQ(store->cellFor(0)->state(), BallState::UNSELECTED);
  EXPECT_EQ(store->cellFor(3)->state(), BallState::SELECTED);
  // Loading again replaces the cells instead of adding to them.
  store->loadBallInfo();
  EXPECT_EQ(store->cells().size(), 7u);
  EXPECT_EQ(store->ballContainer->transform()->childCount(), 7);
  EXPECT_EQ(store->cellFor(3)->state(), BallState::SELECTED);
}

}  // namespace
