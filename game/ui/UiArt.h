#pragma once
// Pictures of the screens' UI art ("Sprites/UI/" in the content).
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ui_art {
// The picture, or null (logged) when the file is missing.
engine::SpriteRef Sprite(const std::string& name);
// The tint a button picture is drawn with, so that a white caption on it keeps a contrast of
// at least 4.5:1 (the art itself is brighter); white for pictures that are not buttons.
engine::Color ButtonTint(const std::string& name);
}  // namespace ui_art
