#pragma once
// A text label placed in the world (the UI has its own label); rich-text colours apply.
#include <string>

#include "engine/render/Renderable.h"
#include "engine/render/TextLayout.h"

namespace engine {

class TextRenderer : public Renderable {
 public:
  std::string text;
  TextStyle style;
  // Font pixels per world unit at scale 1.
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // of the text box, (0, 0) = bottom-left

  // Size of the laid-out text in world units (at the object's scale).
  Vec2 size();
  Rect bounds() const override;
  void Draw(const RenderView& view) override;

 private:
  const TextLayout& Layout();
  TextLayout layout_;
  std::string laidText_;
  TextStyle laidStyle_;
  bool laid_ = false;
};

}  // namespace engine
