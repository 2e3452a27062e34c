#pragma once
// The object trees of the two loading overlays, registered under their resource paths.
namespace engine {
class World;
}

void RegisterLoadingTemplates(engine::World& world);
