/*
 * Sizes the root canvases to the screen and lists them in drawing order. An update collects the
 * enabled roots, fits each to the screen, then rebuilds the layout below it. The scale comes from
 * a scaler on the same object, so a change of screen size takes effect at the next update.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRenderPass.h"

namespace engine::ui {

void Canvas::Awake() {
  EnsureRectTransform(gameObject());
  UiRenderPass::EnsureAttached();
}

float Canvas::scaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->ComputeScale(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateRoot() {
  if (!isRootCanvas()) return;
  RectTransform* rt = EnsureRectTransform(gameObject());
  float s = scaleFactor();
  // A constant scale can be zero or negative; 1 replaces it because the size below is divided by
  // it.
  if (s <= 0) s = 1;
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({0, 0});
  // At scale 2 a 1280-pixel-wide screen gives a 640-unit rectangle, which the local scale brings
  // back to 1280 pixels.
  rt->SetSizeDelta(
      {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s});
  rt->SetLocalScale({s, s, 1});
  rt->SetLocalEulerAngles({0, 0, 0});
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  // The stable sort keeps canvases of equal order in the sequence the world listed them.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Canvas::UpdateCanvases(World& world) {
  for (Canvas* c : RootCanvases(world)) {
    c->UpdateRoot();
    LayoutRebuilder::Rebuild(c->gameObject());
  }
}

void Canvas::ForceUpdateCanvases() {
  if (World* w = World::Current()) UpdateCanvases(*w);
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float m = mathf::Clamp01(matchWidthOrHeight);
  // Blending logs makes doubling and halving cancel out: width ratio 2, height ratio 0.5 and match
  // 0.5 give 2^0 = 1.
  return std::exp2(logW + (logH - logW) * m);
}

void RectMask2D::Awake() {
  EnsureRectTransform(gameObject());
}

}  // namespace engine::ui
