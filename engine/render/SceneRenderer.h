#pragma once
// Draws one frame of the current world through the main camera.
namespace engine {

class Renderer;
class World;

// Clears to the camera's background (black without a camera) and draws every active,
// enabled renderable in order. Overlays such as the UI draw after this.
void RenderWorld(World& world, Renderer& renderer);

}  // namespace engine
