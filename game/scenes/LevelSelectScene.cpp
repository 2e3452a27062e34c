#include "engine/core/Ref.h"
#include "game/core/SceneControllerBase.h"
#include "game/scenes/GameStaticScene.h"
#include "game/scenes/LevelSelectBack.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/RunServices.h"
#include "game/ui/ScreenBackKey.h"

using engine::Color;

void BuildLevelSelectScene() {
  EnsureRunServices();
  engine::GameObject* area = nullptr;
  engine::GameObject* root = menu::ScreenCanvas("LevelSelectCanvas", &area);
  root->AddComponent<SceneControllerBase>();
  AddGameStatic();
  engine::Transform* t = area->transform();
  menu::Backdrop(t, "background_menu", Color::FromBytes(40, 30, 90));
  menu::Label("Title", t, {0, 430}, {600, 90}, 52, "FREE PLAY");

  auto* back = root->AddComponent<LevelSelectBack>();
  engine::Ref<LevelSelectBack> ref(back);
  auto goBack = [ref] {
    if (ref) ref->OnBackButtonClick();
  };
  engine::GameObject* button = menu::MakeButton("BackButton", t, "icon_back", {0, 0}, {96, 96}, "",
                                                menu::Click::Cancel, goBack)
                                   ->gameObject();
  // Top-left corner of the screen.
  menu::Rect(button)->SetAnchors({0, 1}, {0, 1});
  menu::Rect(button)->SetAnchoredPosition({70, -70});
  root->AddComponent<ScreenBackKey>()->onBack = goBack;
}
