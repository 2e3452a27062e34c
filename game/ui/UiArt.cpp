#include "game/ui/UiArt.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace ui_art {

engine::SpriteRef Sprite(const std::string& name) {
  const std::string path = "Sprites/UI/" + name;
  const std::string file = engine::Resources::ResolvePath(path, {".png"});
  auto texture = file.empty() ? nullptr : engine::Texture::Load(file);
  if (!texture) {
    engine::Log::Warning("Menu art missing: " + path);
    return nullptr;
  }
  return engine::Sprite::Create(texture);
}

engine::Color ButtonTint(const std::string& name) {
  // Measured on the art, highlight stripe included.
  if (name == "button_green") return {0.62f, 0.62f, 0.62f, 1};
  if (name == "button") return {0.72f, 0.72f, 0.72f, 1};
  if (name == "button_red") return {0.75f, 0.75f, 0.75f, 1};
  return engine::Color::White();
}

}  // namespace ui_art
