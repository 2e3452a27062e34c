/*
 * Runs the UI pass in a fixed order: the screen size is set first, the canvases are updated next,
 * and then the collected items are drawn from the bottom up, each with its own alpha and clip.
 */
#include "engine/ui/UiRenderPass.h"

#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {
// Above other overlays that might draw world-space effects.
constexpr int kUiOverlayOrder = 100;
bool attached = false;
}  // namespace

void UiRenderPass::Draw(World& world, Renderer& renderer) {
  Screen::SetSize(renderer.width(), renderer.height());
  Canvas::UpdateCanvases(world);
  UiDrawContext ctx;
  ctx.renderer = &renderer;
  ctx.screenHeight = renderer.height();
  for (const UiDrawItem& item : CollectDrawItems(world)) {
    ctx.alpha = item.alpha;
    ctx.clipped = item.clipped;
    ctx.clip = item.clip;
    item.graphic->DrawUI(ctx);
  }
}

void UiRenderPass::EnsureAttached() {
  if (attached) return;
  attached = true;
  Display::AddOverlay(kUiOverlayOrder, [](Renderer& renderer) {
    // The world is looked up at each draw, so the single hook follows a change of the current
    // world.
    if (World* w = World::Current()) Draw(*w, renderer);
  });
}

}  // namespace engine::ui
