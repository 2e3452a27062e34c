/*
 * Turns size wishes into child rectangles in two passes that run in opposite directions. Measuring
 * climbs: GetLayoutSizes asks a group on the object for its PreferredSize, which asks the children
 * in turn, and no result is cached. Placing descends: Rebuild lets an object's fitter size it,
 * then its group writes anchors, size and position into the children, then the children get the
 * same treatment. The group's SetLayout starts from its own current rect, so that must be settled
 * first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

namespace {

// Shared by PreferredSize and SetLayout, so the measured size and the placement count the same
// children. A disabled LayoutElement does not take its object out of the layout.
std::vector<RectTransform*> LaidOutChildren(GameObject* go) {
  std::vector<RectTransform*> out;
  for (GameObject* child : go->children()) {
    if (!child->activeSelf() || !child->IsAlive()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!rt) continue;
    auto* le = child->GetComponent<LayoutElement>();
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float Get(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

// Later sources override earlier ones: an enabled group replaces the graphics' sizes, and
// non-negative LayoutElement values replace both.
LayoutSizes GetLayoutSizes(GameObject* go, int axis) {
  LayoutSizes s;
  if (auto* group = go->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->enabled()) {
    s.preferred = group->PreferredSize(axis);
  } else {
    for (auto& c : go->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled()) continue;
      s.preferred = std::max(s.preferred, Get(g->preferredSize(), axis));
    }
  }
  if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
    float mn = axis == 0 ? le->minWidth : le->minHeight;
    float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // SetLayout reads preferred and flexible but not min, so a minimum takes effect here: min 60
  // with preferred 40 gives 60.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

void HorizontalOrVerticalLayoutGroup::Awake() {
  EnsureRectTransform(gameObject());
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
  // True for height in a vertical group and for width in a horizontal one: sizes add up along that
  // axis, and the largest child counts on the other.
  const bool mainAxis = (axis == 1) == vertical();
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  float total = 0;
  auto children = LaidOutChildren(gameObject());
  for (RectTransform* rt : children) {
    float size = control ? GetLayoutSizes(rt->gameObject(), axis).preferred
                         : Get({rt->rect().width, rt->rect().height}, axis);
    total = mainAxis ? total + size : std::max(total, size);
  }
  if (mainAxis && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  Rect area = self->rect();
  auto children = LaidOutChildren(gameObject());
  // Also keeps the unsigned size() - 1 below from wrapping round.
  if (children.empty()) return;
  const int main = vertical() ? 1 : 0, cross = 1 - main;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float innerW = area.width - padding.left - padding.right;
  const float innerH = area.height - padding.top - padding.bottom;
  const float innerMain = main == 0 ? innerW : innerH, innerCross = main == 0 ? innerH : innerW;

  std::vector<float> sizes;
  float used = 0, flexTotal = 0;
  std::vector<float> flex;
  for (RectTransform* rt : children) {
    LayoutSizes ls = GetLayoutSizes(rt->gameObject(), main);
    float size = controlMain ? ls.preferred : (main == 0 ? rt->rect().width : rt->rect().height);
    // Without control of the main axis a child keeps its size and gets no share. Forced expansion
    // gives a weight of at least 1, so a flexible value of 3 stays 3.
    float f = controlMain ? std::max(ls.flexible, expandMain ? 1.0f : 0.0f) : 0.0f;
    sizes.push_back(size);
    flex.push_back(f);
    used += size;
    flexTotal += f;
  }
  used += spacing * static_cast<float>(children.size() - 1);
  float leftover = innerMain - used;
  // Inner size 300, children 50 and 100, spacing 10: 140 is left, and weights 1 and 3 turn the
  // sizes into 85 and 205. If the children overflow, they are not shrunk.
  if (leftover > 0 && flexTotal > 0) {
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] += leftover * flex[i] / flexTotal;
    leftover = 0;
  }
  // Alignment of the whole block along each axis: 0 start, 0.5 middle, 1 end.
  const float alignX = static_cast<float>(static_cast<int>(childAlignment) % 3) / 2.0f;
  // The enum value is read as row * 3 + column: 5 gives row 1 and column 2, so alignY is 0.5 and
  // alignX is 1.
  const float alignY = static_cast<float>(static_cast<int>(childAlignment) / 3) / 2.0f;  // from top
  // An overflowing block begins at the start edge whatever the alignment.
  float cursor = std::max(leftover, 0.0f) * (main == 0 ? alignX : alignY);

  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* rt = children[i];
    // Read before the anchors change below, because rect() depends on them.
    float crossSize = cross == 0 ? rt->rect().width : rt->rect().height;
    if (controlCross) {
      LayoutSizes ls = GetLayoutSizes(rt->gameObject(), cross);
      crossSize = expandCross || ls.flexible > 0 ? innerCross : std::min(ls.preferred, innerCross);
    }
    float crossPos = (innerCross - crossSize) * (cross == 0 ? alignX : alignY);
    float w = main == 0 ? sizes[i] : crossSize, h = main == 0 ? crossSize : sizes[i];
    float x = padding.left + (main == 0 ? cursor : crossPos);    // from the left edge
    float yTop = padding.top + (main == 0 ? crossPos : cursor);  // from the top edge
    // With both anchors on the parent's top-left corner, the size delta is the size itself and y
    // runs negative downwards. For x 10, w 80 and pivot 0.5 the anchored x is 50.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta({w, h});
    Vec2 pv = rt->pivot();
    rt->SetAnchoredPosition({x + pv.x * w, -(yTop + (1 - pv.y) * h)});
    cursor += sizes[i] + spacing;
  }
}

void ContentSizeFitter::Awake() {
  EnsureRectTransform(gameObject());
}

void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  Vec2 size{rt->rect().width, rt->rect().height};
  if (horizontalFit == FitMode::PreferredSize) size.x = GetLayoutSizes(gameObject(), 0).preferred;
  // The height is measured at the width just set, so wrapped text gets its lines.
  if (verticalFit == FitMode::PreferredSize) {
    rt->SetSize(size);
    size.y = GetLayoutSizes(gameObject(), 1).preferred;
  }
  // An unconstrained axis is written back with the size it had.
  rt->SetSize(size);
}

// An inactive object ends the walk for its whole subtree. Parents go first because a nested group
// divides the rectangle its parent has just given it.
void LayoutRebuilder::Rebuild(GameObject* root) {
  if (!root || !root->activeSelf()) return;
  if (auto* fitter = root->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
    fitter->SetLayout();
  if (auto* group = root->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->enabled())
    group->SetLayout();
  for (GameObject* child : root->children()) Rebuild(child);
}

}  // namespace engine::ui
