#pragma once
// The motions a stage description asks for on its background and props: a parallax layer
// behind the moving stage, a slow drift, a pulse on every beat.
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"

namespace stage_motions {

// {"parallax": m} follows the play session's background by m times its moves;
// {"drift": {"range": r, "speed": s}} swings x between -r and r; {"scaleTick": [x, y],
// "time": t} grows to (x, y) and back on each beat.
void Apply(engine::GameObject& go, const engine::JsonView& motion);

}  // namespace stage_motions
