/*
 * Keeps health between 0 and MAXHEL and draws it as a bar shared by two characters. Each change
 * goes through UpdateBar, which sets new targets and picks the icons' pictures at once, while
 * Update slides the drawn values towards those targets over the following frames. The fill is the
 * opponent's share and the slider is the player's, so together they make 1.
 */
#include "game/gameplay/HealthBar.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/PlayTuning.h"

namespace {
constexpr float kTweenSeconds = 0.5f;
}

void HealthBar::Reset(MapData* map) {
  mapData = map;
  health = tuning::MAXHEL() / 2;
  UpdateBar();
}

void HealthBar::RefillFull() {
  health = tuning::MAXHEL();
  UpdateBar();
}

void HealthBar::Increase(int units) {
  health = std::clamp(health + units * tuning::HINSAM(), 0, tuning::MAXHEL());
  UpdateBar();
}

void HealthBar::Decrease(int units) {
  health = std::clamp(health - units * tuning::HDCSAM(), 0, tuning::MAXHEL());
  // Goes out before the bar gets its new target, and again for each further loss at 0, so a
  // handler must bear repeated calls.
  if (health <= 0) onDie.Invoke();
  UpdateBar();
}

// With a maximum of 60 and health 45, the fill heads for 0.25 and the slider for 0.75. The
// opponent's icon turns dead from three quarters up, so at 45 here, and the player's at a quarter
// or less.
void HealthBar::UpdateBar() {
  const int max = tuning::MAXHEL();
  const float share = max > 0 ? static_cast<float>(max - health) / static_cast<float>(max) : 0.0f;
  // The slide starts from what is drawn now, so a change in the middle of one causes no jump.
  fromFill_ = fillAmount;
  fromSlider_ = sliderValue;
  targetFill = share;
  targetSlider = 1.0f - share;
  tweenTime_ = 0;
  if (health > max / 4) {
    myIconDead = false;
    opIconDead = !(health < max * 3 / 4);
  } else {
    myIconDead = true;
    opIconDead = false;
  }
  if (mapData) {
    if (myIcon && mapData->myPlayer)
      myIcon->sprite = myIconDead ? mapData->myPlayer->iconDie : mapData->myPlayer->icon;
    if (opIcon && mapData->opPlayer)
      opIcon->sprite = opIconDead ? mapData->opPlayer->iconDie : mapData->opPlayer->icon;
  }
  FitIcon(myIcon.get());
  FitIcon(opIcon.get());
  Draw();
}

void HealthBar::FitIcon(engine::SpriteRenderer* icon) const {
  if (!icon || !icon->sprite || iconWidth <= 0) return;
  const engine::Vec2 size = icon->sprite->size();
  if (size.x <= 0 || size.y <= 0) return;
  // The icon keeps its width; a picture wider than tall keeps its proportions too.
  const float height = size.x > size.y ? iconWidth * size.y / size.x : iconWidth;
  // A 2 by 1 picture at width 0.9 becomes 0.9 by 0.45, with both scales 0.45. A taller one is
  // pressed into a 0.9 square.
  icon->transform()->SetLocalScale({iconWidth / size.x, height / size.y, 1});
}

void HealthBar::Update() {
  // tweenTime_ starts at 1, past the end, so nothing moves before the first UpdateBar.
  if (tweenTime_ >= kTweenSeconds) return;
  tweenTime_ = std::min(kTweenSeconds, tweenTime_ + engine::Time::deltaTime());
  const float k = tweenTime_ / kTweenSeconds;
  fillAmount = fromFill_ + (targetFill - fromFill_) * k;
  sliderValue = fromSlider_ + (targetSlider - fromSlider_) * k;
  Draw();
}

void HealthBar::Draw() {
  // The opponent's share grows from the left, the side the opponent stands on, so each
  // icon rides on its own side's colour.
  if (fillImage) {
    auto* t = fillImage->transform();
    t->SetLocalScale({barWidth * fillAmount, t->localScale().y, 1});
    // Shifts the centre so that the left edge stays put. With barWidth 4 and fill 0.25 the piece
    // is 1 wide at -1.5, covering -2 to -1, and the icons meet at -1.
    t->SetLocalPosition({barWidth * (fillAmount * 0.5f - 0.5f), t->localPosition().y, 0});
  }
  // The icons meet where the two shares meet.
  const float meet = barWidth * (fillAmount - 0.5f);
  if (myIcon) myIcon->transform()->SetLocalPosition({meet + 0.35f, 0, 0});
  if (opIcon) opIcon->transform()->SetLocalPosition({meet - 0.35f, 0, 0});
}
