#pragma once
// A rectangle of a texture with a pivot and a pixels-per-unit scale.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;               // in texture pixels, y from the bottom
  Vec2 pivot{0.5f, 0.5f};  // normalised within rect, (0, 0) = bottom-left
  float pixelsPerUnit = 100;
  std::string name;

  // Whole texture when rect is empty. Null when there is no texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  // A picture of the content folder ("Sprites/UI/panel", ".png" may be left out); null (logged)
  // when it is missing, does not decode, or the path leaves the content folder.
  static std::shared_ptr<Sprite> LoadContent(const std::string& path, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100);

  // Size in world units.
  Vec2 size() const;
  // Offset of the rect's bottom-left from the pivot, in world units.
  Vec2 minCorner() const;
  // The part of the picture that is not see-through, as a share of rect (every other pixel
  // read, so near enough for framing); none when all of it is. Reads the pixels.
  std::optional<Rect> OpaqueShare() const;
};

using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace engine
