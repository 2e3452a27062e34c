/*
 * Adds motion components to an object as its JSON asks. The keys are independent, so one object
 * may get several motions or none.
 */
#include "game/scenes/StageMotions.h"

#include "game/ui/ImageMotion.h"
#include "game/ui/MotionLoops.h"

namespace stage_motions {

void Apply(engine::GameObject& go, const engine::JsonView& motion) {
  if (motion["parallax"].IsNumber())
    go.AddComponent<ParallaxBackground>()->parallaxEffectMultiplier = motion["parallax"].Float(0);
  if (motion["drift"].IsObject()) {
    // Set up hidden: its phase and direction are drawn from its speed as it is enabled.
    const bool shown = go.activeSelf();
    // The earlier state is put back afterwards, so an object that was hidden stays hidden.
    go.SetActive(false);
    auto* drift = go.AddComponent<MovingLoop>();
    // A missing number falls back to the component's own default.
    drift->range = motion["drift"]["range"].Float(drift->range);
    drift->speed = motion["drift"]["speed"].Float(drift->speed);
    go.SetActive(shown);
  }
  const engine::JsonView pulse = motion["scaleTick"];
  // Both scales are needed; with fewer than two entries no component is added.
  if (pulse.IsArray() && pulse.Size() >= 2) {
    auto* tick = go.AddComponent<ImageScaleTick>();
    tick->scale = {pulse[0].Float(1), pulse[1].Float(1)};
    tick->time = motion["time"].Float(tick->time);
  }
}

}  // namespace stage_motions
