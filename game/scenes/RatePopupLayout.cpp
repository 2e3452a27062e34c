#include "engine/core/GameObject.h"
#include "game/scenes/ClassicPanelsLayout.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/RatePopup.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using menu::Click;

namespace classic_layout {

RatePopup* BuildRatePopup(Transform* parent) {
  // The two markers: in the middle of the screen, and far below it.
  auto* showPos = menu::Rect(menu::Place("RateShowPos", parent, {0, 0}, {0, 0}));
  auto* hidePos = menu::Rect(menu::Place("RateHidePos", parent, {0, -4000}, {0, 0}));
  GameObject* root = menu::Place("RatePopup", parent, {0, -4000}, {560, 480});
  auto* rate = root->AddComponent<RatePopup>();
  rate->showPos = showPos;
  rate->hidePos = hidePos;
  // Moves with the panel: dims the screen and keeps touches off it while asked.
  GameObject* dim = menu::Place("Dim", root->transform(), {0, 0}, {4000, 4000});
  dim->AddComponent<engine::ui::Image>()->color = Color(0, 0, 0, 0.6f);
  GameObject* panel = menu::Place("Panel", root->transform(), {0, 0}, {560, 480});
  panel->AddComponent<engine::ui::Image>()->sprite = menu::UiSprite("panel");
  Transform* p = panel->transform();
  menu::Picture("Heart", p, "icon_heart", {0, 170}, {90, 90})->color =
      Color::FromBytes(255, 110, 130);
  rate->status = menu::Label("Status", p, {0, 40}, {480, 160}, 32, "");
  rate->btnYes =
      menu::MakeButton("Yes", p, "button_green", {-130, -150}, {240, 100}, " ", Click::Ok, nullptr);
  rate->btnNo =
      menu::MakeButton("No", p, "button_red", {130, -150}, {240, 100}, " ", Click::Cancel, nullptr);
  return rate;
}

}  // namespace classic_layout
