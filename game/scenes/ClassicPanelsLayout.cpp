#include "game/scenes/ClassicPanelsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/PlayerRankBoard.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/core/GameStatic.h"
#include "game/scenes/ClassicPanels.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/RatePopup.h"
#include "game/ui/StoreController.h"
#include "game/ui/Tutorial.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
namespace ui = engine::ui;

ClassicPanels* AddClassicPanels() {
  // A canvas of their own draws the panels above the screen's list and result screen,
  // whatever order the screen builds those in.
  GameObject* area = nullptr;
  GameObject* canvas = menu::ScreenCanvas("ClassicPanelsCanvas", &area);
  canvas->GetComponent<ui::Canvas>()->sortingOrder = kPanelsSortingOrder;
  GameObject* holder = ui::CreateUiObject("ClassicPanels", area->transform());
  menu::Rect(holder)->StretchToParent();
  auto* panels = holder->AddComponent<ClassicPanels>();
  Ref<ClassicPanels> ref(panels);
  Transform* t = holder->transform();
  panels->store = classic_layout::BuildBallStore(t);
  PlayerRankBoard* row = nullptr;
  panels->rankBoard = classic_layout::BuildRankBoard(t, ref, &row);
  panels->playerRow = row;
  panels->tutorial = classic_layout::BuildTutorial(t);
  panels->ratePopup = classic_layout::BuildRatePopup(t);
  // Above the rank board it is opened from.
  panels->namePanel = classic_layout::BuildNamePanel(t);
  panels->namePanel->onNameChanged.Add([ref](const std::string&) {
    if (ref && ref->rankBoard && ref->rankBoard->activeSelf()) ref->openRankBoard();
  });
  // The screen's toasts rise above the panels (the name panel's length message).
  menu::ToastLayer(area->transform());
  if (GameStatic::ins) panels->PublishTo(*GameStatic::ins);
  return panels;
}

namespace classic_layout {

void BuildPanelButtons(Transform* parent, Ref<ClassicPanels> panels) {
  GameObject* bar = menu::Place("PanelButtons", parent, {0, -70}, {600, 96});
  menu::Rect(bar)->SetAnchors({0.5f, 1}, {0.5f, 1});
  Transform* b = bar->transform();
  ui::Button* diamonds = menu::MakeButton("DiamondCounter", b, "button", {30, 0}, {200, 84}, "",
                                          menu::Click::Plain, [panels] {
                                            if (panels) panels->openStore();
                                          });
  menu::Picture("DiamondIcon", diamonds->transform(), "icon_diamond", {-60, 2}, {54, 54});
  ui::Text* count = menu::Label("DiamondText", diamonds->transform(), {24, 2}, {110, 60}, 32, "");
  count->alignment = ui::TextAnchor::MiddleLeft;
  auto showCount = [ref = Ref<ui::Text>(count)](int n) {
    if (ref) ref->SetText("x" + std::to_string(n));
  };
  showCount(GameStatic::getNumDiamond());
  if (panels && panels->store) panels->store->onDiamondChanged.Add(showCount);
  menu::MakeButton("HelpButton", b, "icon_help", {180, 0}, {84, 84}, "", menu::Click::Plain,
                   [panels] {
                     if (panels) panels->showTutorial();
                   });
  menu::MakeButton("RankButton", b, "icon_trophy", {268, 0}, {84, 84}, "", menu::Click::Plain,
                   [panels] {
                     if (panels) panels->openRankBoard();
                   });
}

}  // namespace classic_layout
