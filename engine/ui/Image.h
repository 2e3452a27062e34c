#pragma once
// A sprite (or a plain tinted rectangle when there is none), drawn whole or filled in part.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0: from the left / bottom, 1: from the right / top
  bool preserveAspect = false;
  // Left out of the frames until its picture is decoded, so no frame waits for it: for a
  // screen that shows while its art is still being read (the loading screen).
  bool drawOnceDecoded = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  // The sprite's size in pixels.
  Vec2 preferredSize() override;
  void DrawUI(const UiDrawContext& ctx) override;
  // The part of the element that is drawn (world space), after fill and aspect.
  Rect drawnWorldRect() const;

 private:
  Rect AspectRect() const;
  // Draws the picture turned by its world angle (unturned where a clip would cut it); false
  // when it is not turned.
  bool DrawTurned(const UiDrawContext& ctx, Color tint) const;
  float fillAmount_ = 1;
};

}  // namespace engine::ui
