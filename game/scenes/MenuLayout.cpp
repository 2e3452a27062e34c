/*
 * Creates the UI objects that the menu screens are assembled from. ScreenCanvas comes first and
 * hands back the safe area; the other helpers then add children under the parent they are given.
 * Place is the base for pictures, panels, labels and buttons, while full-size layers stretch to
 * their parent instead. Helpers that load art fall back to a flat colour where they set one, so a
 * missing sprite still leaves a visible shape. Children made later draw above earlier ones, so the
 * order of calls decides the layering.
 */
#include "game/scenes/MenuLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/services/BannerArea.h"
#include "game/ui/CanvasHelper.h"
#include "game/ui/Toast.h"
#include "game/ui/UiArt.h"

namespace menu {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

engine::SpriteRef UiSprite(const std::string& name) {
  return ui_art::Sprite(name);
}

// Null when the object's transform is not a RectTransform. The helpers here use the result without
// a test, so they pass it only objects made through CreateUiObject.
engine::RectTransform* Rect(GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

// Returns the root canvas and writes the content panel to safeArea, which must not be null.
// Components for the whole screen go on the root; visible content goes under the panel.
GameObject* ScreenCanvas(const std::string& name, GameObject** safeArea) {
  if (!ui::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* root = ui::CreateUiObject(name);
  root->AddComponent<ui::Canvas>();
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->referenceResolution = kDesignSize;
  root->AddComponent<CanvasScaleMatchModifier>();
  GameObject* area = ui::CreateUiObject("SafeArea", root->transform());
  Rect(area)->StretchToParent();
  // The network banner shows along the bottom of menu screens: the screen sits above it.
  GameObject* strip = ui::CreateUiObject("BannerArea", root->transform());
  // Spans the full width of the bottom edge with its pivot on that edge, so any height it gains
  // goes upward. It starts with no height and therefore takes no room yet.
  Rect(strip)->SetAnchors({0, 0}, {1, 0});
  Rect(strip)->SetPivot({0.5f, 0});
  Rect(strip)->SetSizeDelta({0, 0});
  strip->AddComponent<BannerArea>()->listReposition.push_back(Rect(area));
  // Added after the panel exists, so it finds it when created.
  root->AddComponent<CanvasHelper>();
  *safeArea = area;
  return root;
}

GameObject* ToastLayer(Transform* parent) {
  GameObject* go = ui::CreateUiObject("Toasts", parent);
  Rect(go)->StretchToParent();
  go->AddComponent<ToastHolder>();
  return go;
}

// Links both ways: the manager keeps the controller, and the controller, when there is one, gets
// the manager. A null controller leaves only the layer and its manager.
PopupWindowManager* PopupLayer(Transform* parent, SceneControllerBase* controller,
                               std::vector<PopupWindowTemplate> templates) {
  GameObject* go = ui::CreateUiObject("Popups", parent);
  Rect(go)->StretchToParent();
  auto* manager = go->AddComponent<PopupWindowManager>();
  manager->sceneController = controller;
  manager->popupWindownParentTransform = go->transform();
  manager->popupWindowTemplateList = std::move(templates);
  if (controller) controller->popupWindowManager = manager;
  return manager;
}

// Anchors stay as CreateUiObject made them. A caller that wants the object tied to a corner
// changes the anchors afterwards and then sets the position again.
GameObject* Place(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(pos);
  return go;
}

ui::Image* Backdrop(Transform* parent, const std::string& sprite, Color fallback) {
  GameObject* go = ui::CreateUiObject("Background", parent);
  Rect(go)->StretchToParent();
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = UiSprite(sprite);
  // The fallback is applied only without art, since an image's colour would also tint its sprite.
  if (!image->sprite) image->color = fallback;
  image->raycastTarget = false;
  return image;
}

ui::Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos,
                   Vec2 size) {
  GameObject* go = Place(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = UiSprite(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

GameObject* OpaquePanel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* panel = Place(name, parent, pos, size);
  auto* image = panel->AddComponent<ui::Image>();
  image->sprite = UiSprite("panel");
  if (!image->sprite) image->color = Color::FromBytes(41, 31, 77);
  // The second layer is a child of the first and is created at once, so whatever the caller adds
  // to the panel later draws above both layers. Aspect keeping, which Picture turns on, is
  // switched off again so that this layer fills the whole size as the outer one does.
  ui::Image* under = Picture("Fill", panel->transform(), "panel", {0, 0}, size);
  under->preserveAspect = false;
  if (!under->sprite) under->color = Color::FromBytes(41, 31, 77);
  return panel;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize,
                const std::string& value, Color color) {
  GameObject* go = Place(name, parent, pos, size);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = color;
  text->SetText(value);
  return text;
}

ui::Button* MakeButton(const std::string& name, Transform* parent, const std::string& sprite,
                       Vec2 pos, Vec2 size, const std::string& caption, Click click,
                       std::function<void()> onClick) {
  GameObject* go = Place(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = UiSprite(sprite);
  image->color = ui_art::ButtonTint(sprite);
  // Replaces the tint set just above, so a button without art still shows as a solid block.
  if (!image->sprite) image->color = Color::FromBytes(80, 90, 140);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.Add(std::move(onClick));
  // An empty caption creates no "Text" child, which leaves icon buttons bare and lets a caller add
  // a label of its own. The caption sits 4 units above the button's centre.
  if (!caption.empty()) Label("Text", go->transform(), {0, 4}, size, 34, caption);
  switch (click) {
    case Click::Silent:
      break;
    case Click::Plain:
      go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt;
      break;
    case Click::Ok:
      go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt_ok;
      break;
    case Click::Cancel:
      go->AddComponent<ButtonSound>()->buttonType = ButtonSoundType::se_bt_cancel;
      break;
  }
  return button;
}

}  // namespace menu
