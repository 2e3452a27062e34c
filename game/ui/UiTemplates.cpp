#include "game/ui/UiTemplates.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ColorConfig.h"
#include "game/ui/CommonPopupWindow.h"
#include "game/ui/Toast.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

RectTransform* Rt(GameObject* go) {
  return dynamic_cast<RectTransform*>(go->transform());
}

GameObject* Box(const std::string& name, Transform* parent, Vec2 size, Vec2 pos, Color color) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rt(go)->SetSizeDelta(size);
  Rt(go)->SetAnchoredPosition(pos);
  go->AddComponent<ui::Image>()->color = color;
  return go;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 size, Vec2 pos, int fontSize,
                const std::string& value, Color color = Color::White()) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rt(go)->SetSizeDelta(size);
  Rt(go)->SetAnchoredPosition(pos);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = color;
  text->SetText(value);
  return text;
}

// A container holding one labelled button.
ui::Button* ButtonIn(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color color,
                     const std::string& caption, GameObject** container) {
  GameObject* holder = ui::CreateUiObject(name + "Container", parent);
  Rt(holder)->SetSizeDelta(size);
  Rt(holder)->SetAnchoredPosition(pos);
  GameObject* go = Box(name, holder->transform(), size, {0, 0}, color);
  auto* button = go->AddComponent<ui::Button>();
  Label("Text", go->transform(), size, {0, 0}, 30, caption);
  *container = holder;
  return button;
}

GameObject* BuildCommonPopupWindow(Transform* parent) {
  GameObject* root = ui::CreateUiObject("CommonPopupWindow", parent);
  Rt(root)->StretchToParent();
  auto* window = root->AddComponent<CommonPopupWindow>();

  // The dimmed backdrop is also the mask that catches touches outside the panel.
  GameObject* back = ui::CreateUiObject("Backdrop", root->transform());
  Rt(back)->StretchToParent();
  auto* backImage = back->AddComponent<ui::Image>();
  backImage->color = Color(0, 0, 0, 0);
  window->windowBackImage = backImage;
  window->mask = back->AddComponent<ui::Button>();

  GameObject* overlay = ui::CreateUiObject("OverlayBg", root->transform());
  Rt(overlay)->StretchToParent();
  overlay->AddComponent<ui::Image>()->color = Color(0, 0, 0, 0.3f);
  overlay->GetComponent<ui::Image>()->raycastTarget = false;
  window->overlayBg = overlay;

  GameObject* panel =
      Box("Window", root->transform(), {540, 400}, {0, 0}, Color::FromBytes(38, 44, 72));
  window->windowTransform = Rt(panel);
  window->titleText = Label("Title", panel->transform(), {500, 60}, {0, 150}, 38, "",
                            Color::FromBytes(160, 221, 255));
  window->titleText->gameObject()->AddComponent<ColorConfig>();
  window->bodyText = Label("Body", panel->transform(), {480, 180}, {0, 20}, 28, "");

  GameObject* okContainer = nullptr;
  GameObject* cancelContainer = nullptr;
  GameObject* xContainer = nullptr;
  // Button colours dark enough for white captions (at least 4.5:1).
  window->okButton =
      ButtonIn("OkButton", panel->transform(), {120, -140}, {200, 70},
               Color::FromBytes(6, 106, 156), CommonPopupWindow::OK_TEXT, &okContainer);
  window->cancelButton =
      ButtonIn("CancelButton", panel->transform(), {-120, -140}, {200, 70},
               Color::FromBytes(107, 107, 107), "Hu\xe1\xbb\xb7", &cancelContainer);
  window->xCloseButton = ButtonIn("XCloseButton", panel->transform(), {240, 170}, {56, 56},
                                  Color::FromBytes(200, 70, 70), "X", &xContainer);
  window->okButtonContainer = okContainer;
  window->cancelButtonContainer = cancelContainer;
  window->xCloseButtonContainer = xContainer;
  return root;
}

GameObject* BuildToast(Transform* parent) {
  // Opaque: even a twentieth of the bright text under a rising toast would show through it.
  GameObject* go = Box("Toast", parent, {420, 64}, {0, 0}, Color(0.04f, 0.03f, 0.1f, 1.0f));
  go->GetComponent<ui::Image>()->raycastTarget = false;
  ui::Text* label = Label("Message", go->transform(), {400, 44}, {0, 0}, 28, "");
  // The label takes its text's size, and the toast fits itself around it.
  label->wrap = false;
  auto* fitter = label->gameObject()->AddComponent<ui::ContentSizeFitter>();
  fitter->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  go->AddComponent<Toast>()->messageText = label;
  return go;
}

GameObject* BuildHeader(Transform* parent) {
  GameObject* go = Box("CanvasHeaderIphoneX", parent, {0, 0}, {0, 0}, Color::Black());
  return go;
}

}  // namespace

void RegisterUiTemplates(engine::World& world) {
  world.RegisterTemplate("CommonPopupWindow", &BuildCommonPopupWindow);
  world.RegisterTemplate(ToastManager::kTemplate, &BuildToast);
  world.RegisterTemplate("CanvasHeaderIphoneX", &BuildHeader);
}
