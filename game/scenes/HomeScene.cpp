#include "engine/core/Ref.h"
#include "game/core/SceneControllerBase.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/services/BannerSlot.h"
#include "game/services/HouseAdPanel.h"
#include "game/ui/HomeController.h"

using engine::Color;

void BuildHomeScene() {
  EnsureRunServices();
  engine::GameObject* area = nullptr;
  engine::GameObject* root = menu::ScreenCanvas("HomeCanvas", &area);
  root->AddComponent<SceneControllerBase>();
  engine::Transform* t = area->transform();
  menu::Backdrop(t, "background_home", Color::FromBytes(60, 30, 110));
  menu::Picture("Logo", t, "logo", {0, 260}, {620, 179});

  auto* home = root->AddComponent<HomeController>();
  engine::Ref<HomeController> ref(home);
  // The controller plays its own confirm sound.
  menu::MakeButton("PlayButton", t, "button_green", {0, -200}, {360, 124}, "PLAY",
                   menu::Click::Silent, [ref] {
                     if (ref) ref->EnterGame();
                   });
  banner_slot::Build(t, "home", {0, -430}, 520);
  // Last, so the panel covers the screen when it shows.
  root->AddComponent<HouseAdsOnHome>()->module = house_ad_panel::Build(t);
}
