/*
 * Flattens the canvas trees into one list by a depth-first walk, an object's own graphics before
 * its children, so children draw on top. Inherited state is passed by value, so what a branch
 * changes never reaches its siblings.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

void Visit(GameObject* go, Canvas* canvas, UiDrawItem inherited, std::vector<UiDrawItem>& out) {
  if (!go->activeSelf() || !go->IsAlive()) return;
  if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Group alphas multiply: 0.5 inside 0.5 gives 0.25.
    inherited.alpha *= group->alpha;
    inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
  }
  for (auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->IsAlive() || !g->enabled()) continue;
    UiDrawItem item = inherited;
    item.graphic = g;
    item.canvas = canvas;
    out.push_back(item);
  }
  // Applied after the object's own graphics are listed, so the mask cuts the children only; nested
  // masks narrow to their overlap.
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    Rect r = WorldRectOf(dynamic_cast<RectTransform*>(go->transform()));
    inherited.clip = inherited.clipped ? Intersect(inherited.clip, r) : r;
    inherited.clipped = true;
  }
  for (GameObject* child : go->children()) Visit(child, canvas, inherited, out);
}

}  // namespace

std::vector<UiDrawItem> CollectDrawItems(World& world) {
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : Canvas::RootCanvases(world)) Visit(canvas->gameObject(), canvas, {}, out);
  return out;
}

}  // namespace engine::ui
