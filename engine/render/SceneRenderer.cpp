/*
 * Draws one frame of a world: it sets the screen size, finds the camera, clears, then collects the
 * enabled renderables, sorts them back to front and lets each draw itself through one shared view.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

void RenderWorld(World& world, Renderer& renderer) {
  Screen::SetSize(renderer.width(), renderer.height());
  Camera* camera = Camera::MainIn(world);
  if (!camera) {
    renderer.Clear(Color::Black());
    return;
  }
  // Without this flag the target keeps what was drawn before, and the scene goes on top of it.
  if (camera->clearToBackground) renderer.Clear(camera->backgroundColor);

  RenderView view;
  view.renderer = &renderer;
  view.camera = camera;
  view.cameraPosition = camera->transform()->position().xy();
  view.pixelsPerUnit = camera->pixelsPerUnit();
  view.width = renderer.width();
  view.height = renderer.height();

  struct Item {
    Renderable* r;
    float z;
    size_t order;
  };
  std::vector<Item> items;
  size_t n = 0;
  for (Renderable* r : world.FindObjectsOfType<Renderable>())
    if (r->enabled()) items.push_back({r, r->transform()->position().z, n++});
  // Lower sortingOrder draws first, and within one order the greater z does, so smaller z ends up
  // on top. The stable sort keeps full ties in the order the world listed them, so they do not
  // swap within the sort.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.z > b.z;
  });
  for (const Item& it : items) it.r->Draw(view);
}

}  // namespace engine
