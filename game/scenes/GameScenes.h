#pragma once
// Registers every scene and template of the game with the world.
#include "engine/app/AppOptions.h"
#include "engine/core/World.h"

inline constexpr const char* kStartScene = "Main";

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options);
