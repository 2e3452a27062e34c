#pragma once
// The player's health in a play session, shown as a tug-of-war bar between
// the two characters' icons. Raises onDie whenever a loss leaves it at 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class MapData;

class HealthBar : public engine::Component {
 public:
  int health = 30;
  engine::Ref<MapData> mapData;
  engine::Event<> onDie;

  // Drawn pieces (optional): the opponent's share grows from the left.
  engine::Ref<engine::SpriteRenderer> fillImage;
  engine::Ref<engine::SpriteRenderer> myIcon;
  engine::Ref<engine::SpriteRenderer> opIcon;
  float barWidth = 4.0f;
  // World width of each icon.
  float iconWidth = 0.9f;

  // What the bar shows now and where it is heading (tweened over 0.5 s).
  float fillAmount = 0.5f;
  float sliderValue = 0.5f;
  float targetFill = 0.5f;
  float targetSlider = 0.5f;
  bool myIconDead = false;
  bool opIconDead = false;

  void Reset(MapData* map);
  void RefillFull();
  void Increase(int units);
  void Decrease(int units);
  void UpdateBar();
  void Update() override;

 private:
  void FitIcon(engine::SpriteRenderer* icon) const;
  void Draw();
  float fromFill_ = 0.5f, fromSlider_ = 0.5f, tweenTime_ = 1.0f;
};
