#pragma once
// A texture drawn over the element, with a normalised source rectangle (y from the bottom).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  Vec2 preferredSize() override;
  void DrawUI(const UiDrawContext& ctx) override;
};

}  // namespace engine::ui
