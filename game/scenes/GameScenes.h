#pragma once
// Registers every scene and template of the game with the world.
#include "engine/app/AppOptions.h"
#include "engine/core/World.h"

// The launch screen: it loads "Main", which makes the run-wide services and goes on to "Home".
inline constexpr const char* kStartScene = "Loading";

void RegisterGameScenes(engine::World& world, const engine::AppOptions& options);
