/*
 * Builds animator controllers in code from small helpers that fill in one curve, state or
 * transition. Each builder makes its clips, wraps them in states of a single layer and hands back
 * a shared controller. The resting clips hold the values the moving clips start and end on, so a
 * return to rest does not jump. Key values are absolute, so a prop's position and scale must be
 * known before its controller is built.
 */
#include "game/gameplay/BeatAnimations.h"

#include <memory>

#include "engine/core/Log.h"

namespace beat_animations {
namespace {

constexpr float kBeatSeconds = 0.25f;

engine::PropertyCurve Curve(const std::string& property, std::vector<engine::Keyframe> keys) {
  engine::PropertyCurve c;
  c.property = property;
  c.keys = std::move(keys);
  return c;
}

engine::AnimatorState State(const std::string& name, engine::AnimationClipPtr clip) {
  engine::AnimatorState s;
  s.name = name;
  s.clip = std::move(clip);
  return s;
}

// Back to `to` once the state's clip has played through.
engine::AnimatorTransition AfterClip(const std::string& from, const std::string& to) {
  engine::AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.hasExitTime = true;
  t.exitTime = 1;
  return t;
}

engine::AnimatorTransition OnTrigger(const std::string& from, const std::string& to,
                                     const std::string& trigger) {
  engine::AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions.push_back({engine::ConditionMode::If, trigger, 0});
  return t;
}

}  // namespace

// No transition leads into `name`, so the caller has to start that state itself; AfterClip then
// brings it back to rest. The keys scale around 1, not around the object's own scale: a swell of
// 1.2 goes from 1 to 1.2 at 0.14 s and is back at 1 at 0.35 s.
engine::AnimatorControllerPtr SwellController(const std::string& name, float swell) {
  constexpr float kSwellSeconds = 0.35f;
  auto rest = std::make_shared<engine::AnimationClip>();
  rest->name = kRestState;
  rest->length = kSwellSeconds;
  rest->loop = true;
  auto grow = std::make_shared<engine::AnimationClip>();
  grow->name = name;
  grow->length = kSwellSeconds;
  grow->loop = false;
  for (const char* axis : {"localScale.x", "localScale.y"}) {
    grow->curves.push_back(
        Curve(axis, {{0, 1}, {kSwellSeconds * 0.4f, swell}, {kSwellSeconds, 1}}));
    rest->curves.push_back(Curve(axis, {{0, 1}}));
  }
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Swell_" + name;
  engine::AnimatorLayer layer;
  layer.defaultState = kRestState;
  layer.states.push_back(State(kRestState, rest));
  layer.states.push_back(State(name, grow));
  layer.transitions.push_back(AfterClip(name, kRestState));
  c->layers.push_back(std::move(layer));
  return c;
}

engine::AnimatorControllerPtr PropController(const std::string& kind, engine::Vec3 position,
                                             engine::Vec3 scale) {
  // The fallback changes `beat`, which also names the state, the clip and the controller, so an
  // unknown kind ends up the same as "pulse".
  std::string beat = kind;
  if (beat != "bounce" && beat != "pulse") {
    engine::Log::Warning("Stage prop beat '" + kind + "' unknown; it pulses");
    beat = "pulse";
  }
  auto rest = std::make_shared<engine::AnimationClip>();
  rest->name = kRestState;
  rest->length = kBeatSeconds;
  rest->loop = true;
  auto move = std::make_shared<engine::AnimationClip>();
  move->name = beat;
  move->length = kBeatSeconds;
  move->loop = false;
  if (beat == "bounce") {
    // A prop standing at y 2 reaches 2.18 after 0.1 s and is back at 2 after 0.25 s.
    move->curves.push_back(Curve(
        "localPosition.y",
        {{0, position.y}, {kBeatSeconds * 0.4f, position.y + 0.18f}, {kBeatSeconds, position.y}}));
    rest->curves.push_back(Curve("localPosition.y", {{0, position.y}}));
  } else {
    for (const char* axis : {"localScale.x", "localScale.y"}) {
      // Index 11 is the letter after "localScale.", so each axis swells from its own base: 2 goes
      // to 2.24 and back.
      const float base = axis[11] == 'x' ? scale.x : scale.y;
      move->curves.push_back(
          Curve(axis, {{0, base}, {kBeatSeconds * 0.3f, base * 1.12f}, {kBeatSeconds, base}}));
      rest->curves.push_back(Curve(axis, {{0, base}}));
    }
  }
  constexpr float kJumpSeconds = 0.5f;
  auto jump = std::make_shared<engine::AnimationClip>();
  jump->name = kJumpState;
  jump->length = kJumpSeconds;
  jump->loop = false;
  jump->curves.push_back(Curve(
      "localPosition.y",
      {{0, position.y}, {kJumpSeconds * 0.45f, position.y + 0.6f}, {kJumpSeconds, position.y}}));
  // The jump moves y, which a pulse's resting clip does not otherwise hold; a bounce already has
  // this curve.
  if (beat == "pulse") rest->curves.push_back(Curve("localPosition.y", {{0, position.y}}));
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "Prop_" + beat;
  engine::AnimatorParameter trigger;
  trigger.name = kBeatTrigger;
  trigger.type = engine::AnimatorParameterType::Trigger;
  c->parameters.push_back(trigger);
  engine::AnimatorParameter jumpTrigger = trigger;
  jumpTrigger.name = kJumpTrigger;
  c->parameters.push_back(jumpTrigger);
  engine::AnimatorLayer layer;
  layer.defaultState = kRestState;
  layer.states.push_back(State(kRestState, rest));
  layer.states.push_back(State(beat, move));
  layer.states.push_back(State(kJumpState, jump));
  // A jump may start from any state.
  layer.transitions.push_back(OnTrigger("", kJumpState, kJumpTrigger));
  layer.transitions.push_back(AfterClip(kJumpState, kRestState));
  // The beat starts the move from rest or again from its own start, but never cuts a jump.
  for (const char* from : {kRestState, beat.c_str()})
    layer.transitions.push_back(OnTrigger(from, beat, kBeatTrigger));
  layer.transitions.push_back(AfterClip(beat, kRestState));
  c->layers.push_back(std::move(layer));
  return c;
}

engine::AnimatorControllerPtr FadeOutController(const std::string& name, float seconds) {
  // Written as a negated test so that NaN falls back to one second, as zero and negative lengths
  // do.
  if (!(seconds > 0)) seconds = 1;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  clip->loop = false;
  // With 3 seconds the picture stays opaque until 1.98 and reaches zero at 3. No transition leaves
  // the state.
  clip->curves.push_back(Curve("color.a", {{0, 1}, {seconds * 0.66f, 1}, {seconds, 0}}));
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = name;
  engine::AnimatorLayer layer;
  layer.defaultState = name;
  layer.states.push_back(State(name, clip));
  c->layers.push_back(std::move(layer));
  return c;
}

}  // namespace beat_animations
