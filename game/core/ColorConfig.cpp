/*
 * Picks one theme colour from the flags at Start and writes it to components on the same object.
 * Main, brighter and darker go through PaintAll, while the two button flags each touch one kind of
 * component.
 */
#include "game/core/ColorConfig.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"

void ColorConfig::Start() {
  // isMain defaults to true, so another flag takes effect only once isMain is cleared.
  if (isMain) {
    PaintAll(GameConstants::mainColour);
  } else if (isButton) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>())
      sprite->color = GameConstants::buttonColour;
  } else if (isButtonUI) {
    if (auto* image = GetComponent<engine::ui::Image>())
      image->color = GameConstants::buttonUiColour;
  } else if (isBrighter) {
    PaintAll(GameConstants::brighterColour);
  } else if (isDarker) {
    PaintAll(GameConstants::darkerColour);
  }
}

void ColorConfig::PaintAll(engine::Color c) {
  // Channels above 1 are kept: the graphics clamp them when they draw.
  if (auto* image = GetComponent<engine::ui::Image>()) image->color = c;
  // The lookups are independent, so an object with several of these components gets each one
  // painted.
  if (auto* text = GetComponent<engine::ui::Text>()) text->color = c;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = c;
  if (auto* particles = GetComponent<engine::ParticleSystem>())
    particles->startColor = engine::ParticleColor(c, engine::Color::White());
}
