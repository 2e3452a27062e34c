/*
 * Builds the settings popup in code and connects it to a SettingController added on its root.
 * Build lays out a dimmed backdrop, the panel, a title, a close button, one row per switch and the
 * delay controls, using small helpers that place a box and put text, art or a button on it. The
 * controller receives the label references, and presses reach its handlers through closures that
 * hold a reference to it. Art that cannot be found is replaced by a flat colour, so the layout
 * still shows without its pictures.
 */
#include "game/ui/SettingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/core/ColorConfig.h"
#include "game/ui/ButtonSounds.h"
#include "game/ui/UiArt.h"

namespace setting_window {
namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The panel's own colour where its art is missing.
const Color kPanelFill = Color::FromBytes(41, 31, 77);

// Null when the transform is not a RectTransform; the uses here skip the test because their
// objects all come from ui::CreateUiObject.
engine::RectTransform* Rect(GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

GameObject* Box(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(pos);
  return go;
}

ui::Text* Label(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size,
                int fontSize, ui::TextAnchor anchor, const std::string& value = "",
                Color color = Color::White()) {
  auto* text = Box(name, parent, pos, size)->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = anchor;
  text->color = color;
  text->SetText(value);
  return text;
}

ui::Image* Art(GameObject* go, const std::string& sprite, Color fallback) {
  auto* image = go->AddComponent<ui::Image>();
  image->sprite = ui_art::Sprite(sprite);
  // The fallback is set only when there is no sprite, as on a found one it would tint the art.
  if (!image->sprite) image->color = fallback;
  return image;
}

// Makes a button with art, click sound and handler. An empty caption adds no text object, which
// suits the close button with its icon.
void Press(const std::string& name, engine::Transform* parent, const std::string& sprite, Vec2 pos,
           Vec2 size, const std::string& caption, ButtonSoundType sound,
           std::function<void()> onClick) {
  GameObject* go = Box(name, parent, pos, size);
  auto* button = go->AddComponent<ui::Button>();
  ui::Image* image = Art(go, sprite, Color::FromBytes(8, 120, 200));
  // Art leaves the colour of a found sprite alone, so the tint is set here. Without a sprite the
  // fallback colour has to stay, hence the test.
  if (image->sprite) image->color = ui_art::ButtonTint(sprite);
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  go->AddComponent<ButtonSound>()->buttonType = sound;
  // A little under the middle: the accents above capitals (ĐỔI) need the room at the top.
  if (!caption.empty())
    Label("Text", go->transform(), {0, -2}, size, 30, ui::TextAnchor::MiddleCenter, caption);
}
}  // namespace

SettingController* Build(engine::Transform* parent) {
  if (!ui::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* root = ui::CreateUiObject(kTemplate, parent);
  // Only a window without a parent needs its own canvas. Its reference size is 9:16 portrait: 640
  // * 16 / 9 = 1137.7778.
  if (!parent) {
    root->AddComponent<ui::Canvas>()->sortingOrder = 20;
    root->AddComponent<ui::CanvasScaler>()->referenceResolution = {640, 1137.7778f};
  }
  Rect(root)->StretchToParent();
  auto* panel = root->AddComponent<SettingController>();
  // The handlers keep this reference rather than the bare pointer, so they can tell when the
  // controller is gone.
  engine::Ref<SettingController> self(panel);
  auto on = [self](void (SettingController::*method)()) {
    return [self, method] {
      if (self) (self.get()->*method)();
    };
  };

  // The dimmed backdrop takes the touches that miss the panel.
  GameObject* back = ui::CreateUiObject("Backdrop", root->transform());
  Rect(back)->StretchToParent();
  auto* dim = back->AddComponent<ui::Image>();
  dim->color = Color{0, 0, 0, 0.6f};
  // This field and windowTransform further down belong to the popup base, which learns from them
  // which image is the backdrop and which rectangle is the panel.
  panel->windowBackImage = dim;

  GameObject* window = Box("Window", root->transform(), {0, 0}, {580, 840});
  // Two layers of the panel art, so nothing of the screen shows through.
  Art(Box("Fill", window->transform(), {0, 0}, {580, 840}), "panel", kPanelFill)->raycastTarget =
      false;
  // The second layer is the window object's own image. Fill has its raycast target off, so touches
  // on the panel are left to this one.
  Art(window, "panel", kPanelFill);
  panel->windowTransform = Rect(window);
  engine::Transform* t = window->transform();

  // The captions take the theme's main colour.
  Label("Title", t, {0, 350}, {400, 70}, 44, ui::TextAnchor::MiddleCenter,
        "C\xc3\x80I \xc4\x90\xe1\xba\xb6T")
      ->gameObject()
      ->AddComponent<ColorConfig>();
  // The on helper takes only methods without parameters and Hide needs one, so this handler is
  // written out with the same reference test.
  Press("CloseSettings", t, "icon_close", {238, 368}, {64, 64}, "", ButtonSoundType::se_bt_cancel,
        [self] {
          if (self) self->Hide(false);
        });

  // One row per switch: the state on the left, the button that changes it on the right.
  struct Row {
    // Names the label object; the button adds a suffix to it, so "Sfx" also gives "SfxButton". The
    // two member pointers tell the loop which label to fill and which handler to call.
    const char* name;
    engine::Ref<ui::Text> SettingController::*label;
    void (SettingController::*click)();
  } rows[] = {
      {"OpponentNote", &SettingController::txtOpponentNote,
       &SettingController::OnDisPlayOpNoteClick},
      {"Vibration", &SettingController::txtVibration, &SettingController::OnVibrationClick},
      {"Sfx", &SettingController::txtSfx, &SettingController::OnSfxClick},
      {"BGMusic", &SettingController::txtBGMusic, &SettingController::OnBgMusicClick},
  };
  // The four rows land at 230, 120, 10 and -100. The delay caption follows at -230, so a fifth row
  // at -210 would run into it.
  float y = 230;
  for (const Row& row : rows) {
    // Created with empty text; the ON or OFF state is filled in by RefreshLabels, which Start
    // calls.
    panel->*row.label = Label(row.name, t, {-70, y}, {380, 60}, 28, ui::TextAnchor::MiddleLeft);
    Press(std::string(row.name) + "Button", t, "button", {185, y}, {150, 70},
          "\xc4\x90\xe1\xbb\x94I", ButtonSoundType::se_bt, on(row.click));
    y -= 110;
  }

  // The captions are spelled as UTF-8 byte escapes. A hex escape swallows every hex digit after
  // it, so a letter from A to F directly behind one needs a split literal.
  Label("DelayCaption", t, {0, -230}, {500, 50}, 28, ui::TextAnchor::MiddleCenter,
        "\xc4\x90\xe1\xbb\x98 TR\xe1\xbb\x84 N\xe1\xbb\x90T")
      ->gameObject()
      ->AddComponent<ColorConfig>();
  // The number is 220 wide and ends at 110 on either side; the 100 wide buttons at -180 and 180
  // begin at 130, which leaves a gap of 20.
  panel->txtDelayTime =
      Label("DelayTime", t, {0, -310}, {220, 70}, 34, ui::TextAnchor::MiddleCenter);
  Press("MinusDelay", t, "button", {-180, -310}, {100, 80}, "-", ButtonSoundType::se_bt,
        on(&SettingController::OnMinusDelayTime));
  Press("AddDelay", t, "button", {180, -310}, {100, 80}, "+", ButtonSoundType::se_bt,
        on(&SettingController::OnAddDelayTime));
  return panel;
}

}  // namespace setting_window
