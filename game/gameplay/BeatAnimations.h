#pragma once
// Animator controllers made in code for stage props (a bounce or a pulse on every beat) and
// for the plain story pieces (a picture that fades out over its length).
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

namespace beat_animations {

inline constexpr const char* kBeatTrigger = "Beat";
// A big hop a stage fires at a song time (not on the beat).
inline constexpr const char* kJumpTrigger = "Jump";
inline constexpr const char* kJumpState = "jump";
inline constexpr const char* kRestState = "rest";

// "bounce" hops up, "pulse" swells; any other kind is logged and pulses. The curves start from
// the prop's own place and scale so the beat moves it around where it stands. The trigger
// kJumpTrigger plays a bigger hop of half a second.
engine::AnimatorControllerPtr PropController(const std::string& kind, engine::Vec3 position,
                                             engine::Vec3 scale);
// A counter's swell: the state `name` grows the object by `swell` and back, then it rests.
engine::AnimatorControllerPtr SwellController(const std::string& name, float swell);
// One state of `seconds` that fades the picture out in its last third.
engine::AnimatorControllerPtr FadeOutController(const std::string& name, float seconds);

}  // namespace beat_animations
