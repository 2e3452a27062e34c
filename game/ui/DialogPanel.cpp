#include "game/ui/DialogPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageMotion.h"

namespace dialog_panel {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Light text on the panel's dark ink (#2B2739): a contrast far above 4.5:1.
const Color kTextColour = Color::FromBytes(246, 242, 255);
const Color kPanelFallback = Color::FromBytes(43, 39, 57, 245);
const Color kTagBack = Color::FromBytes(255, 213, 74);
const Color kTagText = Color::FromBytes(40, 28, 10);
// Low enough that the singers' feet stay clear of the panel at both screen shapes.
constexpr float kPanelY = -350;
constexpr Vec2 kPanelSize{620, 210};
// The speaker's portrait stands inside the panel's left end, never over a singer on the stage;
// the name tag heads the words beside it.
constexpr Vec2 kPortraitAt{-222, kPanelY};
constexpr float kPortraitSize = 150;
constexpr float kColumnLeft = -132, kColumnRight = 292;
const Color kSkipText = Color::FromBytes(20, 12, 36);
constexpr float kTalkFrameSeconds = 0.09f;
// Where the HUD keeps its own skip button: under the top band, clear of the banner.
constexpr Vec2 kSkipAt{220, 300};

engine::RectTransform* Rect(GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

GameObject* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = ui::CreateUiObject(name, parent);
  Rect(go)->SetSizeDelta(size);
  Rect(go)->SetAnchoredPosition(pos);
  return go;
}

engine::SpriteRef Art(const std::string& path) {
  const std::string file = engine::Resources::ResolvePath(path, {".png", ""});
  auto texture = file.empty() ? nullptr : engine::TextureCache::LoadFile(file);
  if (!texture) engine::Log::Warning("Dialogue picture missing: " + path);
  return texture ? engine::Sprite::Create(texture) : nullptr;
}

ui::Image* Picture(const std::string& name, Transform* parent, engine::SpriteRef sprite, Vec2 pos,
                   Vec2 size, Color fallback) {
  auto* image = Box(name, parent, pos, size)->AddComponent<ui::Image>();
  image->sprite = std::move(sprite);
  if (!image->sprite) image->color = fallback;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

ui::Text* Label(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, int fontSize,
                const std::string& value, Color colour, ui::TextAnchor anchor) {
  auto* text = Box(name, parent, pos, size)->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = anchor;
  text->color = colour;
  text->SetText(value);
  return text;
}

// A portrait in the panel with its name tag; named after the speaker code so the dialogue can
// pick it.
GameObject* Speaker(const std::string& code, Transform* parent) {
  // The portrait is the speaker's own picture, so its frame animation finds it there.
  const std::string art = "Sprites/Characters/" + code + "/";
  engine::SpriteRef icon = Art(art + "icon");
  ui::Image* portrait = Picture(code, parent, icon, kPortraitAt, {kPortraitSize, kPortraitSize},
                                Color::FromBytes(120, 110, 160));
  GameObject* go = portrait->gameObject();
  // It talks while its line types and rests on its plain face when the line stands.
  if (icon) {
    auto* talk = go->AddComponent<ImageAnimate>();
    talk->autoPlay = false;
    talk->timeChange = kTalkFrameSeconds;
    for (const char* frame : {"icon_talk0", "icon_talk1", "icon_talk0"})
      if (engine::SpriteRef picture = Art(art + frame)) talk->spriteList.push_back(picture);
    talk->spriteList.push_back(icon);
  }
  constexpr Vec2 kTagSize{230, 40};
  const Vec2 tagAt{kColumnLeft + kTagSize.x / 2 - kPortraitAt.x,
                   kPanelSize.y / 2 - 14 - kTagSize.y / 2};
  auto* tag = Box("Tag", go->transform(), tagAt, kTagSize)->AddComponent<ui::Image>();
  tag->color = kTagBack;
  tag->raycastTarget = false;
  Label("Name", tag->transform(), {0, 0}, {kTagSize.x - 4, kTagSize.y}, 24, SpeakerTag(code),
        kTagText, ui::TextAnchor::MiddleCenter);
  go->SetActive(false);
  return go;
}

}  // namespace

std::string SpeakerTag(const std::string& code) {
  static const std::pair<const char*, const char*> kTags[] = {
      {"hero", "B\xe1\xba\xa1n"},
      {"huong", "Ch\xe1\xbb\x8b H\xc6\xb0\xc6\xa1ng"},
      {"lam", "C\xc3\xb4 Lam"},
      {"ngan", "B\xc3\xa9 Ng\xc3\xa2n"},
      {"tung", "Anh T\xc3\xb9ng"},
      {"khoa", "Khoa \xc4\x90i\xe1\xbb\x87n T\xe1\xbb\xad"},
      {"phong", "Phong L\xc3\xa3ng T\xe1\xbb\xad"},
      {"bao", "\xc3\x94ng B\xc3\xa3o"},
      {"mai", "Mai"},
  };
  for (const auto& [key, tag] : kTags)
    if (code == key) return tag;
  if (code.empty()) return "?";
  std::string tag = code;
  if (tag[0] >= 'a' && tag[0] <= 'z') tag[0] = static_cast<char>(tag[0] - 'a' + 'A');
  return tag;
}

GameObject* Build(const stage_builder::DialogueSpec& spec, Transform* canvas,
                  std::function<void()> onSkip) {
  // The whole screen takes the taps while the dialogue shows.
  GameObject* go = ui::CreateUiObject("Dialog_" + spec.dialogTextId, canvas);
  Rect(go)->StretchToParent();
  go->AddComponent<ui::Image>()->color = Color{0, 0, 0, 0.35f};
  auto* dialog = go->AddComponent<Dialog>();
  dialog->dialogTextId = spec.dialogTextId;
  dialog->isUseCustomCharacter = spec.isUseCustomCharacter;
  Transform* t = go->transform();
  if (spec.isUseCustomCharacter) {
    for (const auto& code : spec.listCustomPlayer)
      dialog->listCustomPlayer.push_back(Speaker(code, t));
  } else {
    dialog->myPlayer = Speaker("hero", t);
    dialog->opPlayer = Speaker(spec.listCustomPlayer.size() > 1 ? spec.listCustomPlayer[1] : "", t);
  }
  auto panelArt = spec.panel.empty() ? nullptr : Art(spec.panel);
  // Made before the speakers, which stand on it.
  auto* panel = Picture("Panel", t, panelArt, {0, kPanelY}, kPanelSize, kPanelFallback);
  panel->preserveAspect = false;
  panel->transform()->SetAsFirstSibling();
  // The words under the name tag, beside the portrait.
  const float columnTop = kPanelY + kPanelSize.y / 2 - 62;
  const float columnBottom = kPanelY - kPanelSize.y / 2 + 30;
  auto* text = Label("Text", t, {(kColumnLeft + kColumnRight) / 2, (columnTop + columnBottom) / 2},
                     {kColumnRight - kColumnLeft, columnTop - columnBottom}, 28, "", kTextColour,
                     ui::TextAnchor::UpperLeft);
  dialog->dialogText = text;
  Label("Hint", t, {kColumnRight - 150, kPanelY - kPanelSize.y / 2 + 18}, {300, 26}, 20,
        "Ch\xe1\xba\xa1m \xc4\x91\xe1\xbb\x83 ti\xe1\xba\xbfp", Color::FromBytes(200, 196, 220),
        ui::TextAnchor::MiddleRight);

  // Last child: drawn over the cover and the first to take a tap on it.
  GameObject* skip = Box("ButtonSkip", t, kSkipAt, {170, 70});
  auto* back = skip->AddComponent<ui::Image>();
  back->sprite = Art("Sprites/UI/button");
  if (!back->sprite) back->color = Color::FromBytes(80, 90, 140);
  auto* button = skip->AddComponent<ui::Button>();
  button->targetGraphic = back;
  button->onClick.Add(std::move(onSkip));
  // Dark on the bright button face, as the HUD's own buttons.
  Label("Text", skip->transform(), {0, 2}, {170, 70}, 28, "B\xe1\xbb\x8f qua", kSkipText,
        ui::TextAnchor::MiddleCenter);
  go->SetActive(false);
  return go;
}

}  // namespace dialog_panel
