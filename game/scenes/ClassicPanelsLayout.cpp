#include "game/scenes/ClassicPanelsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/PlayerRankBoard.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/core/GameStatic.h"
#include "game/scenes/ClassicPanels.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/ButtonSounds.h"
#include "game/ui/RatePopup.h"
#include "game/ui/StoreController.h"
#include "game/ui/Tutorial.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
namespace ui = engine::ui;

namespace {
// How far the toasts sit above the screen's middle line: a three-line toast ends clear of the
// song bar at 9:16 and 3:4.
constexpr float kToastLift = 180;
}  // namespace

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
  panels->namePanel->onNameChanged.Add([ref](const std::string& name) {
    if (ref) ref->OnNameChanged(name);
  });
  // The screen's toasts rise above the panels (the name panel's length message), and end over
  // the list's lower rows instead of on the song bar and the buttons under it.
  GameObject* toasts = menu::ToastLayer(area->transform());
  menu::Rect(toasts)->SetAnchoredPosition({0, kToastLift});
  if (GameStatic::ins) panels->PublishTo(*GameStatic::ins);
  return panels;
}

namespace classic_layout {

void MakeStoreButton(const std::string& name, Transform* parent, engine::Vec2 pos,
                     engine::Vec2 size, Ref<ClassicPanels> panels) {
  GameObject* go = menu::Place(name, parent, pos, size);
  auto* hit = go->AddComponent<ui::Image>();
  hit->color = engine::Color(0, 0, 0, 0);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = hit;
  button->onClick.Add([panels] {
    if (panels) panels->openStore();
  });
  go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt;
}

}  // namespace classic_layout
