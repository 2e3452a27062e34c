/*
 * Turns the banner's shape into a strip of canvas height. Update compares the shared
 * heightDevideWidth with the ratio last applied and calls Relayout only when they differ. As
 * appliedRatio starts at -1, the first Update lays out even for ratio 0.
 */
#include "game/services/BannerArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {

// Width of the canvas this area sits in, in canvas units.
float CanvasWidth(engine::Transform* from) {
  for (engine::Transform* t = from; t; t = t->parent()) {
    if (!t->gameObject()->GetComponent<engine::ui::Canvas>()) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) return rect->rect().width;
  }
  // Without an enclosing canvas that has a RectTransform the width is 0, and so is the banner
  // height.
  return 0;
}

}  // namespace

void BannerArea::Awake() {
  ins = this;
  // Drawn over the panels it lifts.
  transform()->SetAsLastSibling();
}

void BannerArea::Update() {
  if (heightDevideWidth != appliedRatio) Relayout();
}

float BannerArea::BannerHeight() const {
  // A canvas 1080 units wide and a ratio of 0.15 give 162 units.
  return CanvasWidth(transform()) * heightDevideWidth;
}

void BannerArea::Relayout() {
  appliedRatio = heightDevideWidth;
  const float bannerHeight = BannerHeight();
  if (auto* self = dynamic_cast<engine::RectTransform*>(transform())) {
    const engine::Vec2 size = self->sizeDelta();
    // The area's own offset is taken off, so offset and size add up to the banner's height: 150
    // with an offset of 20 gives 130.
    self->SetSizeDelta({size.x, bannerHeight - self->anchoredPosition().y});
  }
  for (auto& rect : listReposition) {
    if (!rect) continue;
    rect->SetOffsetMin({rect->offsetMin().x, bannerHeight});
  }
}

void BannerArea::Show() {
  gameObject()->SetActive(true);
}

void BannerArea::Hide() {
  gameObject()->SetActive(false);
}
