/*
 * Builds the object tree of one banner slot and wires it to a BannerAds component. The component
 * sits on the outer holder, while gShow points to the inner "Banner" object that holds the picture
 * and caption. Only that inner object is hidden, so the holder can stay active and BannerAds can
 * look for its entry and switch the content on.
 */
#include "game/services/BannerSlot.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace banner_slot {
namespace {

constexpr float kCaptionHeight = 38;

engine::RectTransform* R(engine::GameObject* go) {
  return dynamic_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                        engine::Vec2 size) {
  engine::GameObject* go = engine::ui::CreateUiObject(name, parent);
  R(go)->SetSizeDelta(size);
  R(go)->SetAnchoredPosition(pos);
  return go;
}

}  // namespace

BannerAds* Build(engine::Transform* parent, const std::string& id, engine::Vec2 pos, float width) {
  // A width of 640 gives a picture 160 high and a slot of 198. Measured from the centre, the
  // picture sits at +19 and covers -61 to 99, and the band sits at -80 and covers -99 to -61, so
  // they meet without a gap.
  const float pictureHeight = width / 4;
  engine::GameObject* holder =
      Box("BannerAds_" + id, parent, pos, {width, pictureHeight + kCaptionHeight});
  auto* slot = holder->AddComponent<BannerAds>();
  slot->id = id;

  engine::GameObject* shown =
      Box("Banner", holder->transform(), {0, 0}, {width, pictureHeight + kCaptionHeight});
  engine::GameObject* picture =
      Box("Picture", shown->transform(), {0, kCaptionHeight / 2}, {width, pictureHeight});
  auto* image = picture->AddComponent<engine::ui::Image>();
  // Stays up until BannerAds has a downloaded picture decoded, and remains if the download fails.
  image->sprite = engine::Sprite::LoadContent("Sprites/HouseAds/banner_default");
  auto* button = picture->AddComponent<engine::ui::Button>();
  button->targetGraphic = image;
  engine::Ref<BannerAds> ref(slot);
  button->onClick.Add([ref] {
    if (ref) ref->OnClick();
  });

  // A dark band keeps the caption readable over any screen.
  engine::GameObject* band =
      Box("CaptionBand", shown->transform(), {0, -pictureHeight / 2}, {width, kCaptionHeight});
  auto* backing = band->AddComponent<engine::ui::Image>();
  backing->color = engine::Color(0, 0, 0, 0.7f);
  // Neither the band nor the caption takes taps; the button is on the picture alone.
  backing->raycastTarget = false;
  // 16 units narrower than the band, which leaves 8 on each side.
  auto* caption = Box("Caption", band->transform(), {0, 0}, {width - 16, kCaptionHeight})
                      ->AddComponent<engine::ui::Text>();
  caption->fontSize = 24;
  caption->alignment = engine::ui::TextAnchor::MiddleCenter;
  caption->color = engine::Color::White();
  caption->raycastTarget = false;

  slot->gShow = shown;
  slot->image = image;
  slot->text = caption;
  shown->SetActive(false);
  return slot;
}

}  // namespace banner_slot
