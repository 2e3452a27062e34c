#pragma once
// The particle burst of a PERFECT hit: sparks in the lane's colour (the play session's
// touch effect template "Game/TouchEffect").
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace touch_burst {

inline constexpr const char* kTemplate = "Game/TouchEffect";

engine::GameObject* Build(engine::Transform* parent);
void Register(engine::World& world);

}  // namespace touch_burst
