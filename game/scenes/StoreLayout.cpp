/*
 * Builds the ball shop panel in code and fills its controller from the ball list. BuildBallStore
 * sets up the dimmed root, the panel, the balance, the grid and the close button, then hands
 * BuildCell to the controller as the maker of single cells. LoadBallStore fills three parallel
 * lists on the controller, where index i in each one describes the same ball. The finished panel
 * is returned switched off, so whoever opens the shop has to activate it.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/resources/Resources.h"
#include "game/core/GameUtils.h"
#include "game/scenes/ClassicPanelsLayout.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/BallInfo.h"
#include "game/ui/GridCells.h"
#include "game/ui/StoreController.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using menu::Click;

namespace {

constexpr Vec2 kCellSize{172, 214};
const Color kGold = Color::FromBytes(255, 214, 90);

// Makes one cell and hands its changeable parts to BallInfo: chosen mark, picture, state text,
// price text and price group. The texts start empty, since no ball is known yet.
GameObject* BuildCell(Transform* parent) {
  GameObject* cell = engine::ui::CreateUiObject("BallCell", parent);
  menu::Rect(cell)->SetSizeDelta(kCellSize);
  auto* back = cell->AddComponent<engine::ui::Image>();
  back->sprite = menu::UiSprite("store_cell");
  auto* info = cell->AddComponent<BallInfo>();
  auto* button = cell->AddComponent<engine::ui::Button>();
  button->targetGraphic = back;
  Ref<BallInfo> ref(info);
  // The tap handler holds a Ref and tests it, so it does nothing once the BallInfo is gone.
  button->onClick.Add([ref] {
    if (ref) ref->selectBall();
  });
  Transform* t = cell->transform();
  GameObject* mark =
      menu::Picture("Chosen", t, "store_cell_chosen", {0, 0}, kCellSize)->gameObject();
  // Stretching ties the mark to the cell's own size, replacing the fixed size it was created with.
  menu::Rect(mark)->StretchToParent();
  info->selectedMark = mark;
  auto* ball = menu::Place("Ball", t, {0, 30}, {118, 118})->AddComponent<engine::ui::Image>();
  ball->preserveAspect = true;
  // The picture lies over the cell's back, which is the button's target, so it must not catch
  // touches itself.
  ball->raycastTarget = false;
  info->img = ball;
  info->selectedText =
      menu::Label("State", t, {0, -47}, {164, 34}, 24, "", Color::FromBytes(225, 225, 245));
  GameObject* price = menu::Place("Price", t, {0, -86}, {164, 40});
  menu::Picture("Diamond", price->transform(), "icon_diamond", {-34, 0}, {34, 34});
  info->priceText = menu::Label("PriceText", price->transform(), {32, 0}, {90, 40}, 26, "");
  info->priceText->alignment = engine::ui::TextAnchor::MiddleLeft;
  // Icon and number share this parent, so switching it shows or hides both together.
  info->priceObj = price;
  return cell;
}

}  // namespace

namespace classic_layout {

// Returns false and leaves the store's lists as they were when the text is absent or holds no
// "balls" array.
bool LoadBallStore(StoreController& store) {
  auto text = engine::Resources::LoadText(kBallStoreData);
  engine::Json data = text ? JsonUtils::Parse(*text) : engine::Json();
  if (!data["balls"].IsArray()) {
    engine::Log::Warning(std::string("Ball store: no ball list in ") + kBallStoreData);
    return false;
  }
  // Cleared only after the check above, so a failed load keeps the old list and a repeated one
  // does not append duplicates.
  store.ballsSprite.clear();
  store.ballsColor.clear();
  store.ballsPrice.clear();
  for (const auto& ball : data["balls"].Items()) {
    store.ballsSprite.push_back(menu::UiSprite(ball["picture"].String()));
    // Each entry pushes once to all three lists, which keeps their indices aligned. An unreadable
    // tint becomes white and a missing price 0.
    store.ballsColor.push_back(
        engine::ParseHexColor(ball["tint"].String()).value_or(Color::White()));
    store.ballsPrice.push_back(ball["price"].Int(0));
  }
  return true;
}

StoreController* BuildBallStore(Transform* parent) {
  GameObject* root = engine::ui::CreateUiObject("BallStore", parent);
  menu::Rect(root)->StretchToParent();
  // Dims the list and keeps touches off it.
  root->AddComponent<engine::ui::Image>()->color = Color(0, 0, 0, 0.7f);
  auto* store = root->AddComponent<StoreController>();
  Ref<StoreController> ref(store);

  GameObject* panel = menu::Place("Panel", root->transform(), {0, 0}, {600, 900});
  panel->AddComponent<engine::ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();
  // The literal is split because a hex escape takes in every hex digit after it: the "A" would
  // otherwise join the escape before it.
  menu::Label("Title", p, {0, 390}, {480, 70}, 44,
              "C\xe1\xbb\xac"
              "A H\xc3\x80NG B\xc3\x93NG",
              kGold);
  GameObject* balance = menu::Place("Balance", p, {0, 318}, {300, 60});
  menu::Picture("DiamondIcon", balance->transform(), "icon_diamond", {-50, 0}, {54, 54});
  store->diamondText =
      menu::Label("DiamondText", balance->transform(), {50, 0}, {140, 60}, 38, "0");
  store->diamondText->alignment = engine::ui::TextAnchor::MiddleLeft;

  GameObject* grid = menu::Place("Balls", p, {0, -62}, {560, 670});
  auto* cells = grid->AddComponent<GridCells>();
  // Three columns need 3 * 172 + 2 * 14 = 544 of the grid's 560 width; three rows need 3 * 214 + 2
  // * 14 = 670, exactly its height.
  cells->columns = 3;
  cells->cellSize = kCellSize;
  cells->spacing = {14, 14};
  store->ballContainer = grid;
  store->ballStoreTemplate = BuildCell;
  menu::MakeButton("CloseStore", p, "icon_close", {256, 396}, {64, 64}, "", Click::Cancel, [ref] {
    if (ref) ref->hideSelectedBallMenu();
  });
  // The result is not used: without a ball list the panel is still built and returned, with empty
  // lists.
  LoadBallStore(*store);
  root->SetActive(false);
  return store;
}

}  // namespace classic_layout
