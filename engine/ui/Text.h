#pragma once
// A text label: rich-text colours (<color=#RRGGBB>), nine alignments, wrapping at the
// element's width, and a measured preferred size for layouts.
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // wrap at the element's width
  float lineSpacing = 1;
  // Off for labels that show names from a server: a "<color=...>" in a name stays text.
  bool supportRichText = true;

  // Width of the text on one line, and its height when wrapped at the current width.
  Vec2 preferredSize() override;
  float preferredWidth() { return preferredSize().x; }
  float preferredHeight() { return preferredSize().y; }
  void DrawUI(const UiDrawContext& ctx) override;
  // Where a caret before byte `offset` of the text sits, in the label's local units from its
  // left edge, for one unwrapped line laid out with the label's alignment.
  float CaretX(std::size_t offset);

  // Where the glyphs land this frame (world rectangle, before any clip) and the colours they
  // are drawn in (the label's own and those of its colour tags).
  struct Ink {
    Rect rect;
    std::vector<Color> colors;
  };
  Ink ink();

 private:
  const TextLayout& Measure(int pixelSize, float maxWidth);
  TextStyle Style(int pixelSize, float maxWidth) const;

  // A laid-out text is kept until the text or its style changes. Measuring (unwrapped and
  // wrapped) and drawing (at the drawn pixel size) ask for different layouts of one
  // text, so a few are kept side by side.
  struct CachedLayout {
    unsigned textVersion = 0;
    int pixelSize = -1;
    float maxWidth = -1;
    TextAnchor align = TextAnchor::UpperLeft;
    bool rich = true;
    float lineSpacing = 1;
    unsigned stamp = 0;  // when it was last used, to pick the one to replace
    TextLayout layout;
  };
  static constexpr int kCachedLayouts = 3;

  std::string text_;
  unsigned textVersion_ = 1;
  unsigned useClock_ = 0;
  CachedLayout cached_[kCachedLayouts];
  // The last drawn layout in its drawn colour, kept while neither changes.
  const TextLayout* tintedFrom_ = nullptr;
  unsigned tintedVersion_ = 0;
  Color tintedColor_;
  TextLayout tinted_;
};

}  // namespace engine::ui
