#pragma once
// Drawing helpers shared by the UI elements: world rectangles to pixels, cut to the clip.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A plain rectangle (world space), cut to the context's clip.
void DrawFilledRect(const UiDrawContext& ctx, Rect world, Color color);
// Draws the part `part` of a box `box` (both world space) that shows `src` (texture pixels from
// the top-left) stretched over the whole box; the part and the clip cut the source to match.
void DrawTexturePart(const UiDrawContext& ctx, const Texture& texture, Rect src, Rect box,
                     Rect part, Color tint);
// A sprite's rectangle in texture pixels from the top-left.
Rect SpritePixelRect(const Sprite& sprite);

}  // namespace engine::ui
