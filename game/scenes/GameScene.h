#pragma once
// Registers the "Game" scene, its templates and a stage for every built-in song.
#include "engine/app/AppOptions.h"
#include "engine/core/World.h"

void RegisterGameScene(engine::World& world, const engine::AppOptions& options);
