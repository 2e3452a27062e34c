#pragma once
// Places the active children of an element one after another, top to bottom (vertical) or
// left to right (horizontal), with padding, spacing and an alignment of the whole block.
// With childControl* the group also sets the children's sizes from their preferred sizes
// (LayoutElement, text, sprite, nested groups); flexible children share the space left.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Awake() override;
  // Positions (and sizes) the children now.
  void SetLayout();
  // Size the group needs for its children: 0 = width, 1 = height.
  float PreferredSize(int axis) const;

 protected:
  virtual bool vertical() const = 0;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool vertical() const override { return true; }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 protected:
  bool vertical() const override { return false; }
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};
// What an element asks for along an axis (0 width, 1 height).
LayoutSizes GetLayoutSizes(GameObject* go, int axis);

// Sizes its own element to the preferred size of its content (a label to its text).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Awake() override;
  void SetLayout();
};

class LayoutRebuilder {
 public:
  // Runs every size fitter and layout group under (and on) root, parents before children.
  static void Rebuild(GameObject* root);
};

}  // namespace engine::ui
