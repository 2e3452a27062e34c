/*
 * Turns button presses into changes of the stored settings, mirrors the result on the labels, and
 * builds its window from plain coloured boxes. The click handlers read a value through
 * SettingController, write the changed one back and call RefreshLabels, so the window keeps no
 * copy that could drift from the store. The vibration and sound handlers also pass the new state
 * on, to the haptics switch or to AudioManager2. Build creates the objects, adds the SettingPanel
 * component, then fills its label references and wires the buttons to the handlers.
 */
#include "game/ui/SettingPanel.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/core/AudioManager2.h"
#include "game/ui/SettingController.h"

namespace {
// The desktop build has no vibration motor: the haptics switch is logged.
void SwitchHaptics(bool on) {
  engine::Log::Info(std::string("Haptics ") + (on ? "on" : "off"));
}
}  // namespace

void SettingPanel::ApplySetting() {
  SwitchHaptics(SettingController::isVibration());
}

// The colour tag covers just the state word, and ON and OFF get the same colour; the label stays
// outside the tag.
std::string SettingPanel::SwitchText(const std::string& label, bool on) {
  return label + " : <color=#FBAF5E>" + (on ? "ON" : "OFF") + "</color>";
}

std::string SettingPanel::DelayText(float milliseconds) {
  // A default stream keeps six significant digits, so 999950 still reads in full, while 1000000
  // turns into "1e+06ms".
  std::ostringstream o;
  o << milliseconds << "ms";  // general form: -50 reads "-50ms", 12.5 reads "12.5ms"
  return o.str();
}

void SettingPanel::RefreshLabels() {
  // A label may be missing: Build sets the references only after the component exists, so a
  // refresh before that skips the empty ones.
  if (txtOpponentNote)
    txtOpponentNote->SetText(SwitchText("OPPONENT NOTE", SettingController::isDisplayOpNote()));
  if (txtVibration)
    txtVibration->SetText(SwitchText("VIBRATION", SettingController::isVibration()));
  if (txtSfx) txtSfx->SetText(SwitchText("SOUND EFFECT", SettingController::isSfxOn()));
  if (txtBGMusic) txtBGMusic->SetText(SwitchText("BG MUSIC", SettingController::isBgMusicOn()));
  if (txtDelayTime) txtDelayTime->SetText(DelayText(SettingController::timeNoteDelay()));
}

void SettingPanel::OnMinusDelayTime() {
  // There is no lower limit, so from 0 one press stores -50 and the notes' offset simply goes
  // negative.
  SettingController::SetTimeNoteDelay(SettingController::timeNoteDelay() - kDelayStep);
  RefreshLabels();
}

void SettingPanel::OnAddDelayTime() {
  SettingController::SetTimeNoteDelay(SettingController::timeNoteDelay() + kDelayStep);
  RefreshLabels();
}

void SettingPanel::OnDisPlayOpNoteClick() {
  SettingController::SetIsDisplayOpNote(!SettingController::isDisplayOpNote());
  RefreshLabels();
}

void SettingPanel::OnVibrationClick() {
  // The setting is stored first because the next line reads it back; in the other order the
  // haptics switch would get the old state.
  SettingController::SetIsVibration(!SettingController::isVibration());
  SwitchHaptics(SettingController::isVibration());
  RefreshLabels();
}

void SettingPanel::OnSfxClick() {
  // Written before the audio manager is told, since the call below takes its argument from the
  // store.
  SettingController::SetIsSfxOn(!SettingController::isSfxOn());
  AudioManager2::Instance()->EffectOn(SettingController::isSfxOn());
  RefreshLabels();
}

void SettingPanel::OnBgMusicClick() {
  SettingController::SetIsBgMusicOn(!SettingController::isBgMusicOn());
  AudioManager2::Instance()->MusicOn(SettingController::isBgMusicOn());
  RefreshLabels();
}

namespace setting_panel {
namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Gives null for an object whose transform is not a RectTransform. The callers use the result
// unchecked, so pass only objects made by ui::CreateUiObject.
engine::RectTransform* Rect(GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

GameObject* Box(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(pos);
  return go;
}

ui::Text* Label(const std::string& name, engine::Transform* parent, Vec2 pos) {
  auto* text = Box(name, parent, pos, {520, 60})->AddComponent<ui::Text>();
  text->fontSize = 30;
  text->alignment = ui::TextAnchor::MiddleCenter;
  return text;
}

void Press(const std::string& name, engine::Transform* parent, Vec2 pos, Vec2 size,
           const std::string& caption, std::function<void()> onClick) {
  GameObject* go = Box(name, parent, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  image->color = Color::FromBytes(80, 90, 140);
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  // The caption is a child box of the button's own size, so centred text sits in the middle
  // whatever size is passed.
  auto* text = Box("Text", go->transform(), {0, 0}, size)->AddComponent<ui::Text>();
  text->fontSize = 30;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->SetText(caption);
}
}  // namespace

SettingPanel* Build(engine::Transform* parent) {
  // One event system is enough for all windows, so it is made only when none is current.
  if (!ui::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
  GameObject* root = ui::CreateUiObject("SettingPanel", parent);
  if (!parent) {
    root->AddComponent<ui::Canvas>()->sortingOrder = 20;
    // The reference size is a 9:16 portrait screen: 640 * 16 / 9 = 1137.7778. The positions below
    // are in these units.
    root->AddComponent<ui::CanvasScaler>()->referenceResolution = {640, 1137.7778f};
  }
  auto* cover = root->AddComponent<ui::Image>();
  cover->color = Color{0, 0, 0, 0.8f};
  Rect(root)->StretchToParent();
  auto* panel = root->AddComponent<SettingPanel>();
  engine::Ref<SettingPanel> self(panel);
  // Turns a method into a button handler. The reference is tested on each press, so a button that
  // outlives the panel does nothing instead of calling into a destroyed object.
  auto on = [self](void (SettingPanel::*method)()) {
    return [self, method] {
      if (self) (self.get()->*method)();
    };
  };
  engine::Transform* t = root->transform();
  // Each switch is a label with its button 60 below it, and the switches are 140 apart: 260, 120,
  // -20, -160. The labels have no text yet; RefreshLabels writes it, first through Start.
  panel->txtOpponentNote = Label("OpponentNote", t, {0, 260});
  Press("OpponentNoteButton", t, {0, 200}, {240, 56}, "CHANGE",
        on(&SettingPanel::OnDisPlayOpNoteClick));
  panel->txtVibration = Label("Vibration", t, {0, 120});
  Press("VibrationButton", t, {0, 60}, {240, 56}, "CHANGE", on(&SettingPanel::OnVibrationClick));
  panel->txtSfx = Label("Sfx", t, {0, -20});
  Press("SfxButton", t, {0, -80}, {240, 56}, "CHANGE", on(&SettingPanel::OnSfxClick));
  panel->txtBGMusic = Label("BGMusic", t, {0, -160});
  Press("BGMusicButton", t, {0, -220}, {240, 56}, "CHANGE", on(&SettingPanel::OnBgMusicClick));
  panel->txtDelayTime = Label("DelayTime", t, {0, -320});
  Press("MinusDelay", t, {-180, -320}, {90, 56}, "-", on(&SettingPanel::OnMinusDelayTime));
  Press("AddDelay", t, {180, -320}, {90, 56}, "+", on(&SettingPanel::OnAddDelayTime));
  return panel;
}

}  // namespace setting_panel
