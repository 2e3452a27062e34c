#pragma once
// The play scene's tap line with a frame animation on each lane key's face: the pressed
// pictures play once per press and a held key stays on the last.
#include "engine/core/World.h"

namespace lane_key_frames {

// Puts the frame animations on the keys of a built tap line.
void Attach(engine::GameObject* tapArea);
// Registers the tap line template ("Game/TapArea") with the animations on its keys.
void Register(engine::World& world);

}  // namespace lane_key_frames
