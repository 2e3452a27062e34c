/*
 * Loads UI sprites by name and gives the grey tint that goes with certain button art, or white for
 * other names.
 */
#include "game/ui/UiArt.h"

#include "engine/render/Sprite.h"

namespace ui_art {

engine::SpriteRef Sprite(const std::string& name) {
  return engine::Sprite::LoadContent("Sprites/UI/" + name);
}

engine::Color ButtonTint(const std::string& name) {
  // Measured on the art, highlight stripe included.
  if (name == "button_green") return {0.62f, 0.62f, 0.62f, 1};
  if (name == "button") return {0.72f, 0.72f, 0.72f, 1};
  if (name == "button_red") return {0.75f, 0.75f, 0.75f, 1};
  return engine::Color::White();
}

}  // namespace ui_art
