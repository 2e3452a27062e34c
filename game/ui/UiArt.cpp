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

}  // namespace ui_art
