/*
 * Drives a sprite animation state machine by hand and checks which state it is in, how far the
 * clip has run and what the clip writes to its object. The animator tests share a small character
 * controller, built anew by each call, so a test may edit the clips it gets without touching
 * another test. Time moves through direct calls to Advance, or through World::Step once the
 * animator has been hooked to the world. The loader tests build controllers from JSON text
 * instead, then run them on an animator to show that the result can be used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// The clip comes back without frames, curves or events; a test that needs them adds them through
// the shared pointer held by the state.
AnimationClipPtr Clip(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

AnimatorState St(const std::string& name, AnimationClipPtr clip,
                 const std::string& speedParam = "") {
  AnimatorState s;
  s.name = name;
  s.clip = std::move(clip);
  s.speedParameter = speedParam;
  return s;
}

// exitTime is a flag, not a moment: the value goes to hasExitTime, and the struct's own default
// decides when the exit happens. duration is the blend length in seconds, and 0 switches at once.
AnimatorTransition Tr(const std::string& from, const std::string& to, bool exitTime, float duration,
                      std::vector<AnimatorCondition> conditions) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.hasExitTime = exitTime;
  t.duration = duration;
  t.conditions = std::move(conditions);
  return t;
}

// The threshold matters to comparing modes such as Greater; the If conditions here leave it at 0.
AnimatorCondition Cond(ConditionMode mode, const std::string& param, float threshold = 0) {
  AnimatorCondition c;
  c.mode = mode;
  c.parameter = param;
  c.threshold = threshold;
  return c;
}

// The default is stored as a float whatever the type is, so in this table only "tempo" gets a
// start value other than 0.
AnimatorParameter Param(const std::string& name, AnimatorParameterType type, float def = 0) {
  AnimatorParameter p;
  p.name = name;
  p.type = type;
  p.defaultFloat = def;
  return p;
}

// idle (looping 1 s) -> sing on the trigger "sing"; sing (0.5 s, once) -> idle at its end;
// any state -> miss when the int "misses" is above 2; speed of idle from "tempo".
AnimatorControllerPtr Character() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("sing", AnimatorParameterType::Trigger),
                   Param("tempo", AnimatorParameterType::Float, 1),
                   Param("misses", AnimatorParameterType::Int),
                   Param("hold", AnimatorParameterType::Bool)};
  AnimatorLayer l;
  l.defaultState = "idle";
  l.states = {St("idle", Clip("idle", 1, true), "tempo"), St("sing", Clip("sing", 0.5f, false)),
              St("miss", Clip("miss", 0.5f, false)), St("long", Clip("long", 1, true))};
  // Besides the paths named above, sing blends into long over 0.2 s while "hold" is true. That is
  // the one transition here with a duration, so the cross-fade test depends on it.
  l.transitions = {
      Tr("idle", "sing", false, 0, {Cond(ConditionMode::If, "sing")}),
      Tr("sing", "idle", true, 0, {}),
      Tr("sing", "long", false, 0.2f, {Cond(ConditionMode::If, "hold")}),
      Tr("", "miss", false, 0, {Cond(ConditionMode::Greater, "misses", 2)}),
      Tr("miss", "idle", true, 0, {}),
  };
  c->layers.push_back(l);
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The world has to be current before GameObject::Create, which is given no world to put the
  // object in.
  void SetUp() override {
    Log::SetConsole(false);
    world_ = std::make_unique<World>();
    world_->MakeCurrent();
    go_ = GameObject::Create("bf");
    anim_ = go_->AddComponent<Animator>();
    anim_->SetController(Character());
  }
  void Run(float seconds, float dt = 0.05f) {
    // Adding dt repeatedly leaves a float a little off the exact sum. The 1e-4 margin keeps such
    // an error from adding a step: Run(0.4f) makes 8 steps of 0.05, not 9.
    for (float t = 0; t < seconds - 1e-4f; t += dt) anim_->Advance(dt);
  }
  std::string State() { return anim_->GetCurrentAnimatorStateInfo(0).name; }
  std::unique_ptr<World> world_;
  GameObject* go_ = nullptr;
  Animator* anim_ = nullptr;
};

// Follows one trigger from being set to being used up. The state changes within the Advance after
// SetTrigger, and the way back needs no condition, only the end of the 0.5 s clip.
TEST_F(AnimatorTest, TriggerTakesTheTransitionOnceAndExitTimeReturns) {
  EXPECT_EQ(State(), "idle");
  anim_->Advance(0.1f);
  anim_->SetTrigger("sing");
  // A pending trigger can be read with GetBool, which is how the test sees it being consumed.
  EXPECT_TRUE(anim_->GetBool("sing"));
  anim_->Advance(0.05f);
  EXPECT_EQ(State(), "sing");
  EXPECT_FALSE(anim_->GetBool("sing"));  // consumed
  // Eight steps bring sing to at most 0.45 s, counting the step that entered it, so it must still
  // play. The next three steps carry it past 0.5 s.
  Run(0.4f);
  EXPECT_EQ(State(), "sing");
  Run(0.15f);
  EXPECT_EQ(State(), "idle");  // non-looping clip ended, exit-time transition
  Run(1);
  EXPECT_EQ(State(), "idle");  // no trigger left to fire again
}

// The limit of 2 is exclusive, so 2 stays in idle and 3 leaves it. The float 9 would pass the
// limit if it were stored, so staying in idle proves that a setter of the wrong type changes
// nothing.
TEST_F(AnimatorTest, ParameterConditionsByType) {
  struct Case {
    std::function<void(Animator&)> set;
    const char* expected;
  } cases[] = {
      {[](Animator& a) { a.SetInteger("misses", 2); }, "idle"},
      {[](Animator& a) { a.SetInteger("misses", 3); }, "miss"},  // from any state
      {[](Animator& a) { a.SetFloat("misses", 9); }, "idle"},    // wrong type: ignored
      {[](Animator& a) { a.SetTrigger("nope"); }, "idle"},
  };
  for (const Case& c : cases) {
    // Setting a controller again returns the animator to the default state and parameter values.
    // Without it the 3 from the second case would still send the third one to miss.
    anim_->SetController(Character());
    c.set(*anim_);
    anim_->Advance(0.05f);
    EXPECT_EQ(State(), c.expected);
  }
}

TEST_F(AnimatorTest, CrossFadeReportsTransitionAndNextState) {
  // Play enters sing directly, so the trigger is not needed and the fade is the only transition
  // under test.
  anim_->Play("sing");
  anim_->SetBool("hold", true);
  anim_->Advance(0.05f);
  EXPECT_TRUE(anim_->IsInTransition(0));
  EXPECT_EQ(State(), "sing");
  EXPECT_EQ(anim_->GetNextAnimatorStateInfo(0).name, "long");
  // Four more steps of 0.05 complete the 0.2 s fade. Until then the source state counts as current
  // and the target is visible only as the next state.
  Run(0.2f);
  EXPECT_FALSE(anim_->IsInTransition(0));
  EXPECT_EQ(State(), "long");
  EXPECT_TRUE(anim_->GetNextAnimatorStateInfo(0).name.empty());
}

// The idle clip lasts 1 s, so normalised time equals seconds times the two speeds: 0.25 * 2 = 0.5,
// then 0.25 * 2 * 0.5 adds 0.25 to reach 0.75.
TEST_F(AnimatorTest, SpeedComesFromTheParameterAndTheAnimator) {
  anim_->SetFloat("tempo", 2);
  anim_->Advance(0.25f);
  EXPECT_NEAR(anim_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
  // The reported state speed is read here while the animator's own speed has not been touched, so
  // it shows the parameter alone.
  EXPECT_FLOAT_EQ(anim_->GetCurrentAnimatorStateInfo(0).speed, 2);
  anim_->speed = 0.5f;
  anim_->Advance(0.25f);
  EXPECT_NEAR(anim_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5);
  // A speed parameter of 0 freezes the state: a whole second passes and the time stays at 0.75.
  anim_->SetFloat("tempo", 0);
  anim_->Advance(1);
  EXPECT_NEAR(anim_->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-5);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
  // Play takes effect at once; the state is read back with no Advance in between.
  anim_->Play("long", 0, 0.5f);
  auto info = anim_->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("long"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  EXPECT_TRUE(info.loop);
  anim_->Play("nothing");  // logged, ignored
  EXPECT_EQ(State(), "long");
  EXPECT_TRUE(anim_->HasState(0, "miss"));
  EXPECT_FALSE(anim_->HasState(0, "nothing"));
  // The controller has a single layer, so 3 here and 5 below are out of range. They must give
  // false and a blank state info rather than fail.
  EXPECT_FALSE(anim_->HasState(3, "idle"));
  EXPECT_EQ(anim_->parameterCount(), 4);
  EXPECT_TRUE(anim_->HasParameter("tempo"));
  EXPECT_FALSE(anim_->HasParameter("Tempo"));
  EXPECT_EQ(anim_->GetCurrentAnimatorStateInfo(5).name, "");
}

TEST_F(AnimatorTest, EventsReachHandlersByNameOncePerPass) {
  auto c = Character();
  auto& idle = *c->layers[0].states[0].clip;
  idle.length = 0.5f;
  // step sets no time and relies on the default to fire at the start of a pass. beatEvent fires
  // halfway through the shortened 0.5 s clip.
  AnimationEvent step, beatEvent;
  step.function = "Step";
  step.stringParameter = "left";
  beatEvent.time = 0.25f;
  beatEvent.function = "Beat";
  beatEvent.floatParameter = 2.5f;
  idle.events = {step, beatEvent};
  anim_->SetController(c);
  std::vector<std::string> seen;
  anim_->AddEventHandler(
      "Step", [&](const AnimationEvent& e) { seen.push_back("step:" + e.stringParameter); });
  const int beat = anim_->AddEventHandler("Beat", [&](const AnimationEvent& e) {
    // to_string gives "2.500000"; its first three characters are enough to compare.
    seen.push_back("beat:" + std::to_string(e.floatParameter).substr(0, 3));
  });
  Run(0.9f, 0.1f);  // covers 0 .. 0.9: two passes of the clip
  EXPECT_EQ(seen, (std::vector<std::string>{"step:left", "beat:2.5", "step:left", "beat:2.5"}));
  anim_->RemoveEventHandler(beat);
  seen.clear();
  // Play goes on from 0.9 to 1.4 s. The pass starting at 1.0 fires Step, and the Beat due at 1.25
  // finds no handler any more.
  Run(0.5f, 0.1f);
  EXPECT_EQ(seen, (std::vector<std::string>{"step:left"}));
}

TEST_F(AnimatorTest, ClipsDriveSpriteFramesAndCurves) {
  auto* sr = go_->AddComponent<SpriteRenderer>();
  auto tex = Texture::Create(1, 1);
  auto f0 = Sprite::Create(tex), f1 = Sprite::Create(tex);
  auto c = Character();
  auto& idle = *c->layers[0].states[0].clip;
  idle.frames = {{0, f0}, {0.5f, f1}};
  // Both curves are linear between their keys. At 0.25 s the scale is 1 + 0.25 = 1.25 and the
  // alpha is 1 - 0.25 = 0.75.
  idle.curves = {{"", "localScale.y", {{0, 1}, {1, 2}}}, {"", "color.a", {{0, 1}, {1, 0}}}};
  anim_->SetController(c);
  anim_->Advance(0.25f);
  EXPECT_EQ(sr->sprite, f0);
  EXPECT_NEAR(go_->transform()->localScale().y, 1.25f, 1e-5);
  EXPECT_NEAR(sr->color.a, 0.75f, 1e-5);
  // The total is now 0.75 s, past the second frame's start at 0.5, so the sprite has to change.
  anim_->Advance(0.5f);
  EXPECT_EQ(sr->sprite, f1);
}

TEST_F(AnimatorTest, WorldFrameAdvancesEnabledAnimatorsOnly) {
  // Without this hook World::Step would not be tied to the animators. The returned id is needed to
  // take the hook off again at the end.
  const int hook = Animator::AttachToWorld(*world_);
  world_->Step(6);
  // Six world frames come to 0.1 s, a tenth of the 1 s idle clip.
  const float t = anim_->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_NEAR(t, 0.1f, 1e-3);
  anim_->SetEnabled(false);
  world_->Step(6);
  EXPECT_FLOAT_EQ(anim_->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  world_->RemoveHook(hook);
}

// A running animator may switch to any state on a beat: every frame it can show is being
// decoded from its first step, and none while its object is hidden.
TEST_F(AnimatorTest, RunningAnimatorAsksForEveryFrameItMayShow) {
  vktest::TempDir dir;
  const std::string file = dir.path() + "/pose.png";
  ASSERT_TRUE(Image(2, 2, Color::White()).SavePng(file));
  auto c = Character();
  std::vector<std::shared_ptr<Texture>> poses;
  // Each state gets its own frame, although they all come from one file, so a failed check below
  // can name the state whose texture was not asked for.
  for (AnimatorState& state : c->layers[0].states) {
    poses.push_back(Texture::FromFile(file, 2, 2, 1));
    state.clip->frames = {{0, Sprite::Create(poses.back())}};
  }
  const int hook = Animator::AttachToWorld(*world_);
  // The object is hidden before the new controller arrives, so the three steps below run with
  // frames available but nothing visible.
  go_->SetActive(false);
  anim_->SetController(c);
  world_->Step(3);
  for (const auto& pose : poses) EXPECT_FALSE(pose->decodeRequested());
  go_->SetActive(true);
  // One frame must be enough, also for miss, sing and long, which the animator has not entered.
  world_->Step();
  for (size_t i = 0; i < poses.size(); ++i)
    EXPECT_TRUE(poses[i]->decodeRequested()) << c->layers[0].states[i].name;
  world_->RemoveHook(hook);
}

TEST(AnimatorLoaderTest, ReadsTheDocumentedFormat) {
  Log::SetConsole(false);
  // The document mixes valid entries with faulty ones: a sprite that cannot be found, keys out of
  // order, a clip name that does not exist and two unusable conditions. The load must succeed and
  // lose only the faulty parts.
  const char* doc = R"({
    "name": "bf",
    "parameters": [{"name": "sing", "type": "trigger"}, {"name": "tempo", "type": "float", "default": 1.5}],
    "clips": [
      {"name": "idle", "length": 1, "sprites": {"pivot": [0.5, 0], "pixelsPerUnit": 50,
        "frames": [{"time": 0, "sprite": "a.png"}, {"time": 0.5, "sprite": "missing.png"}]},
       "curves": [{"property": "localScale.y", "keys": [[0.5, 2], [0, 1]]}],
       "events": [{"time": 0.5, "function": "Beat", "int": 3}]},
      {"name": "sing", "length": 0.5, "loop": false}
    ],
    "default": "idle",
    "states": [{"name": "idle", "speedParameter": "tempo"}, {"name": "sing"}, {"name": "ghost", "clip": "none"}],
    "transitions": [
      {"from": "idle", "to": "sing", "conditions": [{"parameter": "sing", "mode": "if"}]},
      {"from": "sing", "to": "idle", "hasExitTime": true, "exitTime": 1},
      {"to": "sing", "conditions": [{"parameter": "unknown", "mode": "if"}]},
      {"to": "sing", "conditions": [{"parameter": "sing", "mode": "sometimes"}]}
    ]
  })";
  auto tex = Texture::Create(2, 2);
  // The callback stands in for reading image files. It returns null for "missing.png", and the
  // loader then leaves that frame out, so one of two frames remains.
  auto c = AnimatorLoader::FromJson(
      doc, [&](const std::string& path, Vec2 pivot, float ppu) -> SpriteRef {
        if (path != "a.png") return nullptr;
        return Sprite::Create(tex, {}, pivot, ppu);
      });
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "bf");
  ASSERT_EQ(c->parameters.size(), 2u);
  EXPECT_FLOAT_EQ(c->parameters[1].defaultFloat, 1.5f);
  // The states and transitions at the top level of the document become a single layer.
  ASSERT_EQ(c->layers.size(), 1u);
  const AnimatorLayer& l = c->layers[0];
  ASSERT_EQ(l.states.size(), 3u);
  EXPECT_EQ(l.states[2].clip, nullptr);  // unknown clip: state kept, nothing to play
  EXPECT_EQ(l.transitions.size(), 2u);   // the two bad conditions were dropped
  const AnimationClip& idle = *l.states[0].clip;
  ASSERT_EQ(idle.frames.size(), 1u);
  EXPECT_FLOAT_EQ(idle.frames[0].sprite->pivot.y, 0);
  EXPECT_FLOAT_EQ(idle.frames[0].sprite->pixelsPerUnit, 50);
  EXPECT_FLOAT_EQ(idle.curves[0].keys[0].time, 0);  // sorted
  EXPECT_EQ(idle.events[0].intParameter, 3);
  EXPECT_FALSE(l.states[1].clip->loop);

  World world;
  world.MakeCurrent();
  auto* a = GameObject::Create("x")->AddComponent<Animator>();
  a->SetController(c);
  a->SetTrigger("sing");
  // The trigger moves idle to sing after only 0.01 s, so a transition that leaves out hasExitTime
  // does not wait for the clip to end.
  a->Advance(0.01f);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "sing");
}

TEST(AnimatorLoaderTest, RejectsWhatIsNotAController) {
  Log::SetConsole(false);
  EXPECT_EQ(AnimatorLoader::FromJson("[1, 2]"), nullptr);
  EXPECT_EQ(AnimatorLoader::FromJson("{ broken"), nullptr);
  // An empty object is a valid controller with no layers, unlike an array or broken text, which
  // give null.
  auto empty = AnimatorLoader::FromJson("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->layers.empty());
  EXPECT_EQ(AnimatorLoader::Load("no/such/controller"), nullptr);
  // A path that climbs out of the content folder gives no sprite.
  EXPECT_EQ(AnimatorLoader::ContentSprite("../etc/passwd", {}, 100), nullptr);
  World world;
  world.MakeCurrent();
  auto* a = GameObject::Create("x")->AddComponent<Animator>();
  a->SetController(empty);
  a->Advance(1);  // nothing to play, nothing breaks
  EXPECT_EQ(a->layerCount(), 0);
}

}  // namespace
