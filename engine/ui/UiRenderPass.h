#pragma once
// Draws every active canvas over the world, in sorting order, through the renderer.
namespace engine {
class Renderer;
class World;
}  // namespace engine

namespace engine::ui {

class UiRenderPass {
 public:
  // Lays out and draws the world's canvases (tests call it on a headless renderer).
  static void Draw(World& world, Renderer& renderer);
  // Hooks the pass into the display's overlays once (drawing the current world each frame).
  // Canvases call it when they are created; harmless when no display is open yet.
  static void EnsureAttached();
};

}  // namespace engine::ui
