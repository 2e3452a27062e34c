/*
 * Lays out the loading screen from back to front: a plain underlay, the backdrop, the logo, then a
 * progress bar with a percent label. The LoadingScreen component on the root canvas is given the
 * bar's fill image and the label to work with.
 */
#include "engine/core/Math.h"
#include "game/core/LoadingScreen.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuScenes.h"
#include "game/ui/ScreenShotConfig.h"

using engine::Color;
using engine::Vec2;

void BuildLoadingScene() {
  engine::GameObject* area = nullptr;
  engine::GameObject* root = menu::ScreenCanvas("LoadingCanvas", &area);
  engine::Transform* t = area->transform();
  // The first frame shows at once, on the backdrop's colour: the art appears as soon as it
  // is decoded.
  engine::GameObject* underlay = engine::ui::CreateUiObject("Underlay", t);
  menu::Rect(underlay)->StretchToParent();
  auto* plain = underlay->AddComponent<engine::ui::Image>();
  plain->color = Color::FromBytes(60, 30, 110);
  plain->raycastTarget = false;
  menu::Backdrop(t, "background_home", Color::FromBytes(60, 30, 110))->drawOnceDecoded = true;
  menu::Picture("Logo", t, "logo", {0, 220}, {600, 173})->drawOnceDecoded = true;

  root->AddComponent<ScreenShotConfig>();
  // Added before the bar is built because the fill below takes its starting width from this
  // component's minFillWidth.
  auto* screen = root->AddComponent<LoadingScreen>();
  // The bar grows to the right from its left edge.
  engine::GameObject* track = menu::Place("Bar", t, {0, -380}, {menu::kDesignSize.x, 40});
  track->AddComponent<engine::ui::Image>()->color = Color(0, 0, 0, 0.45f);
  engine::GameObject* fill =
      menu::Place("Fill", track->transform(), {3, 0}, {screen->minFillWidth, 28});
  // Anchor and pivot both sit at the left middle, so x = 3 is the gap to the track's left edge and
  // extra width extends only to the right.
  menu::Rect(fill)->SetAnchors({0, 0.5f}, {0, 0.5f});
  menu::Rect(fill)->SetPivot({0, 0.5f});
  auto* fillImage = fill->AddComponent<engine::ui::Image>();
  fillImage->sprite = menu::UiSprite("health_bar_fill");
  fillImage->color = Color::FromBytes(255, 214, 90);
  screen->fill = fillImage;
  screen->percentText = menu::Label("Percent", t, {0, -440}, {620, 60}, 30, "0%");
}
