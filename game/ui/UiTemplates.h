#pragma once
// The object trees of the shared UI resources: "CommonPopupWindow", "Toast" and
// "CanvasHeaderIphoneX", registered under those paths.
namespace engine {
class World;
}

void RegisterUiTemplates(engine::World& world);
