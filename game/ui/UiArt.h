#pragma once
// Pictures of the screens' UI art ("Sprites/UI/" in the content).
#include <string>

#include "engine/render/Sprite.h"

namespace ui_art {
// The picture, or null (logged) when the file is missing.
engine::SpriteRef Sprite(const std::string& name);
}  // namespace ui_art
