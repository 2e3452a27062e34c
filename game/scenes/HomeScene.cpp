#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/AlphaLoading.h"
#include "game/core/SceneControllerBase.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/services/AdsModule.h"
#include "game/services/BannerSlot.h"
#include "game/services/HouseAdPanel.h"
#include "game/ui/CommonPopupWindow.h"
#include "game/ui/HomeController.h"
#include "game/ui/MotionLoops.h"
#include "game/ui/ScreenBackKey.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShowAnimation.h"

using engine::Color;
using engine::Ref;

namespace {

// The back key on the title screen asks before the game closes.
void AskToQuit(PopupWindowManager* popups) {
  // Not while the way into the game is already under way.
  if (AlphaLoading::HasInstance() && !AlphaLoading::Instance()->isEnding()) return;
  auto* window = popups ? popups->Get<CommonPopupWindow>() : nullptr;
  if (!window) return;
  Ref<CommonPopupWindow> ref(window);
  window->Show(
      "Tho\xc3\xa1t tr\xc3\xb2 ch\xc6\xa1i",
      "B\xe1\xba\xa1n mu\xe1\xbb\x91n tho\xc3\xa1t VellumKeys?",
      [] {
        if (engine::World* world = engine::World::Current()) world->RequestQuit();
      },
      [ref] {
        if (ref) ref->Hide(false);
      },
      nullptr, nullptr, std::string("Tho\xc3\xa1t"), std::string("\xe1\xbb\x9e l\xe1\xba\xa1i"));
}

}  // namespace

void BuildHomeScene() {
  EnsureRunServices();
  engine::GameObject* area = nullptr;
  engine::GameObject* root = menu::ScreenCanvas("HomeCanvas", &area);
  auto* controller = root->AddComponent<SceneControllerBase>();
  engine::Transform* t = area->transform();
  menu::Backdrop(t, "background_home", Color::FromBytes(60, 30, 110));
  // The logo grows in as the title screen opens.
  menu::Picture("Logo", t, "logo", {0, 260}, {620, 179})
      ->gameObject()
      ->AddComponent<ShowAnimation>();

  auto* home = root->AddComponent<HomeController>();
  Ref<HomeController> ref(home);
  // The controller plays its own confirm sound.
  engine::ui::Button* play =
      menu::MakeButton("PlayButton", t, "button_green", {0, -200}, {360, 124}, "CH\xc6\xa0I",
                       menu::Click::Silent, [ref] {
                         if (ref) ref->EnterGame();
                       });
  // The one way in breathes to draw the eye.
  ScaleInOut* pulse = play->gameObject()->AddComponent<ScaleInOut>();
  pulse->time = 0.8f;
  pulse->delayTime = 0.6f;
  pulse->scale = 1.06f;
  banner_slot::Build(t, "home", {0, -430}, 520);

  PopupWindowManager* popups =
      menu::PopupLayer(t, controller, {{setting_window::kTemplate, [](engine::Transform* parent) {
                                          return setting_window::Build(parent)->gameObject();
                                        }}});
  Ref<PopupWindowManager> popupsRef(popups);
  engine::GameObject* settings =
      menu::MakeButton("SettingsButton", t, "icon_settings", {0, 0}, {96, 96}, "",
                       menu::Click::Plain,
                       [popupsRef] {
                         if (!popupsRef) return;
                         if (auto* panel = popupsRef->Get<SettingController>()) panel->Show();
                       })
          ->gameObject();
  // Top-right corner, drawn under the windows.
  menu::Rect(settings)->SetAnchors({1, 1}, {1, 1});
  menu::Rect(settings)->SetAnchoredPosition({-70, -70});
  popups->transform()->SetAsLastSibling();
  // Last, so the panel covers the screen when it shows.
  AdsModule* houseAd = house_ad_panel::Build(t);
  root->AddComponent<HouseAdsOnHome>()->module = houseAd;
  // Back closes the house ad first (the quit question would open under it).
  Ref<AdsModule> houseAdRef(houseAd);
  root->AddComponent<ScreenBackKey>()->onBack = [popupsRef, houseAdRef] {
    if (houseAdRef && houseAdRef->container && houseAdRef->container->activeInHierarchy()) {
      houseAdRef->hide();
      return;
    }
    AskToQuit(popupsRef.get());
  };
}
