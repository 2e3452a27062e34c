// Animator triggers, the song-time trigger, the animation-event tool and the
// animator handler (named plays, end callbacks, switching off, SetActive events).
#include <gtest/gtest.h>

#include "EmptySongCatalogue.h"
#include "PlaySessionFixture.h"
#include "TestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/GameStatic.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/AnimationTool.h"
#include "game/gameplay/AnimationTriggers.h"
#include "game/gameplay/AnimatorHandler.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/MapData.h"

using engine::GameObject;

namespace {

// Builds a clip in memory; Normalize runs last, once the length and events it may work on are
// filled in.
engine::AnimationClipPtr Clip(const char* name, float length, bool loop,
                              std::vector<engine::AnimationEvent> events = {}) {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  c->events = std::move(events);
  c->Normalize();
  return c;
}

// Idle (loop) -> "go" -> Hit (one-shot, 0.5 s, reports its end); Hit ends with keepEnabled 0.
engine::AnimatorControllerPtr Controller() {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  ctrl->parameters.push_back({"go", engine::AnimatorParameterType::Trigger});
  engine::AnimatorLayer layer;
  engine::AnimationEvent end;
  // Placed exactly at the end of the 0.5 s clip, so running the state to its end is what fires it.
  end.time = 0.5f;
  end.function = "OnAnimationEnd";
  // Reaches OnAnimationEnd as its argument: 0 lets the handler switch the animator off, 1 keeps it
  // on.
  end.intParameter = 0;
  engine::AnimatorState idle, hit;
  idle.name = "Idle";
  idle.clip = Clip("Idle", 1.0f, true);
  hit.name = "Hit";
  hit.clip = Clip("Hit", 0.5f, false, {end});
  layer.states = {idle, hit};
  engine::AnimatorTransition t;
  t.from = "Idle";
  t.to = "Hit";
  engine::AnimatorCondition when;
  when.parameter = "go";
  t.conditions.push_back(when);
  layer.transitions.push_back(t);
  ctrl->layers.push_back(layer);
  return ctrl;
}

// Animators advance with the world only through the attached hook, so SetUp keeps its number and
// TearDown removes it while the world member is still alive.
class AnimatorWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    hook = engine::Animator::AttachToWorld(tw.world());
  }
  void TearDown() override { tw->RemoveHook(hook); }
  // Each animator gets its own controller. The default name matters, since the expected log texts
  // contain "@ Actor".
  engine::Animator* MakeAnimator(const char* name = "Actor") {
    GameObject* o = GameObject::Create(name);
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(Controller());
    return a;
  }
  vktest::TestWorld tw;
  int hook = 0;
};

TEST_F(AnimatorWorld, AnimationTriggerSetsItsTriggerOnEveryAnimatorAndTicksFireIt) {
  engine::Animator* a = MakeAnimator("A");
  engine::Animator* b = MakeAnimator("B");
  GameObject* o = GameObject::Create("Trigger");
  // Its animator list stays empty, so the trigger name alone must not move A or B out of Idle.
  auto* empty = o->AddComponent<AnimationTrigger>();
  empty->triggerName = "go";
  auto* tick = o->AddComponent<AnimationTick>();
  tick->animators = {a, b};
  tick->triggerName = "go";
  // One frame first, so that the animators are in their Idle state before any trigger is set.
  tw.Step();
  empty->Trigger();
  tw.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "an empty list does nothing";
  // Called through the interface, as a tick source would do it; the trigger it sets is consumed by
  // the step after it.
  static_cast<ITickReceiver*>(tick)->Tick(120);
  tw.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
  EXPECT_TRUE(b->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
}

TEST_F(AnimatorWorld, SetActiveEventReadsKeyValuePairs) {
  // The text is a comma-separated list of Key:Value pairs with spaces trimmed. The value must
  // match True or False in exact case, so "Active:true" changes nothing and is logged. A malformed
  // entry is logged but the others still count, and of two Active entries the later one wins.
  // Without a usable Active entry the object keeps its state.
  struct Case {
    const char* parameter;
    bool startActive;
    bool activeAfter;
    const char* logged;  // nullptr: nothing expected
  } cases[] = {
      {" Active: True , Other:1", false, true, nullptr},
      {"Active:False", true, false, nullptr},
      {"Active:true", false, false,
       "SetActive string parameter must be Active:True or Active:False"},
      {"Other:1", false, false, "Key:Active is not found"},
      {"Active:True,broken", false, true,
       "Invalid format error: broken. Correct format is 'Key:Value,Key:Value,...'"},
      {"Active:False,Active:True", false, true, nullptr},
      {"Active:True:x", false, false, "Invalid format error: Active:True:x."},
      {"", true, true, "Key:Active is not found"},
  };
  GameObject* root = GameObject::Create("Root");
  GameObject* target = GameObject::Create("Target", root->transform());
  auto* handler = target->AddComponent<AnimatorHandler>();
  for (const auto& c : cases) {
    // A fresh capture for each case, so a message from an earlier one cannot satisfy or spoil the
    // check.
    vktest::LogCapture log;
    // The starting state is chosen per case so that "set" and "left alone" can be told apart.
    target->SetActive(c.startActive);
    engine::AnimationEvent e;
    e.function = "SetActive";
    e.stringParameter = c.parameter;
    handler->SetActive(e);
    EXPECT_EQ(target->activeSelf(), c.activeAfter) << c.parameter;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.parameter;
    } else {
      EXPECT_TRUE(log.lines().empty()) << c.parameter;
    }
  }
}

TEST_F(AnimatorWorld, APlayAfterAForcedPlayIsIgnoredAndLogged) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  h->Play("Hit", true);
  // Capturing starts after the forced play, so the message can come only from the ignored one.
  vktest::LogCapture log;
  h->Play("Idle", false);
  EXPECT_TRUE(log.Contains(
      "_isForcePlayMode is true animationName = Idle @ Actor Play calls are ignored."));
  EXPECT_EQ(h->currentAnimationName, "Hit");
  EXPECT_TRUE(h->IsCurrentAnimation("Hit"));
}

TEST_F(AnimatorWorld, ReplacingAPlayBeforeItsEndWarns) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  int ends = 0;
  h->Play("Hit", [&ends] { ++ends; });
  vktest::LogCapture log;
  // Adds 10 rather than 1, so the total would show which callback ran; replacing a play must run
  // neither.
  h->Play("Idle", [&ends] { ends += 10; });
  EXPECT_TRUE(log.Contains("previous callback is not called yet. @ Actor"));
  EXPECT_EQ(ends, 0);
}

TEST_F(AnimatorWorld, AOneShotEndsWithItsCallbackOnceAndSwitchesTheAnimatorOff) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  int ends = 0;
  h->Play("Hit", [&ends] { ++ends; });
  EXPECT_TRUE(h->IsPlaying("Hit"));
  EXPECT_FALSE(h->IsPlayingLoop("Hit"));
  // 0.4 s is still short of the event at 0.5 s; the further 0.2 s below passes it.
  tw.RunFor(0.4);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(a->enabled());
  tw.RunFor(0.2);  // the clip's end event fires, the job waits for the end of the state
  EXPECT_EQ(ends, 1);
  // The switch-off comes after the callback, from a job that waits for the state to finish, so it
  // gets a few frames.
  tw.Step(3);
  EXPECT_FALSE(a->enabled());
  // A second end report, made by hand, finds no callback left to run.
  h->OnAnimationEnd(1);
  EXPECT_EQ(ends, 1) << "the end callback runs once per play";
}

TEST_F(AnimatorWorld, KeepEnabledOrALoopLeavesTheAnimatorOn) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  int ends = 0;
  h->Play("Hit", [&ends] { ++ends; });
  // Reported by hand with 1, so no switch-off job is started.
  h->OnAnimationEnd(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(h->disableJobRunning());

  h->Play("Idle", [&ends] { ++ends; });
  EXPECT_TRUE(h->IsPlayingLoop("Idle"));
  // 0 asks for the switch-off, but Idle loops and has no end to wait for, so only the callback
  // runs.
  h->OnAnimationEnd(0);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(h->disableJobRunning());
  tw.RunFor(2.0);
  EXPECT_TRUE(a->enabled());
}

TEST_F(AnimatorWorld, ANewPlayCancelsAPendingSwitchOff) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  h->Play("Hit", [] {});
  // Stops before the clip's own event at 0.5 s, so the call below is the first end report and its
  // job is still waiting for the state to finish.
  tw.RunFor(0.45);
  h->OnAnimationEnd(0);
  EXPECT_TRUE(h->disableJobRunning());
  h->Play("Idle");
  EXPECT_FALSE(h->disableJobRunning());
  // Long enough for the old job to have acted if it had survived the new play.
  tw.RunFor(1.0);
  EXPECT_TRUE(a->enabled());
}

TEST_F(AnimatorWorld, PlayWithNextCallsNextOnlyOnTheNextEvent) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  int next = 0;
  h->PlayWithNext(
      "Idle", [&next] { ++next; }, nullptr);
  // Event names are compared, and any name other than NEXT leaves the stored callback waiting.
  h->OnAnimationUpdate("OTHER");
  EXPECT_EQ(next, 0);
  h->OnAnimationUpdate("NEXT");
  EXPECT_EQ(next, 1);
  EXPECT_TRUE(h->HasState("Hit"));
  EXPECT_FALSE(h->HasState("Nope"));
}

TEST_F(AnimatorWorld, StaticHelpersSwitchTheAnimatorAndStopTheHandlersJob) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  h->Play("Hit", [] {});
  tw.RunFor(0.45);
  h->OnAnimationEnd(0);
  ASSERT_TRUE(h->disableJobRunning());
  // The helper gets only the animator, yet it must stop the job of the handler beside it;
  // otherwise that job could switch the animator off again later.
  AnimatorHandler::EnableAnimator(a, true);
  EXPECT_FALSE(h->disableJobRunning());
  AnimatorHandler::EnableAnimator(a, false);
  EXPECT_FALSE(a->enabled());
  // Playing on a disabled animator has to enable it first, or the state would not advance.
  AnimatorHandler::Play(a, "Hit");
  EXPECT_TRUE(a->enabled());
  EXPECT_TRUE(h->IsPlaying("Hit"));
  AnimatorHandler::EnableAnimator(nullptr, true);  // no animator: nothing happens
}

TEST_F(AnimatorWorld, MoveToLastFrameSkipsWhileALoopPlays) {
  engine::Animator* a = MakeAnimator();
  auto* h = a->gameObject()->AddComponent<AnimatorHandler>();
  tw.Step();
  // Idle is current and loops, so the jump is refused and Idle stays.
  h->MoveToLastFrame("Hit");
  EXPECT_TRUE(h->IsCurrentAnimation("Idle")) << "the current state loops";
  h->Play("Hit");
  h->MoveToLastFrame("Hit");
  // On its last frame Hit is still the current state but no longer counts as playing, which is why
  // both questions are asked.
  EXPECT_FALSE(h->IsPlaying("Hit"));
  EXPECT_TRUE(h->IsCurrentAnimation("Hit"));
}

TEST_F(AnimatorWorld, PlayJingleLogsItsName) {
  vktest::LogCapture log;
  // No Animator is attached here, so PlayJingle has to work without one.
  GameObject::Create("J")->AddComponent<AnimatorHandler>()->PlayJingle("win");
  EXPECT_TRUE(log.Contains("[PlayJingle] jingleName = win"));
}

// Stands in for a real trigger and counts how often it is set off.
struct CountingTrigger : DoTrigger {
  int fired = 0;
  void Trigger() override { ++fired; }
};

class AnimationSessionTest : public playtest::PlaySession {};

TEST_F(AnimationSessionTest, TimeMusicTriggerFiresOnceWhenTheSongPassesItsTime) {
  struct Case {
    float at;
  } cases[] = {{0.0f}, {1.5f}};
  Begin({{1.0f, 0}, {3.0f, 1}});
  std::vector<TimeMusicTrigger*> timers;
  std::vector<CountingTrigger*> counters;
  for (const auto& c : cases) {
    GameObject* o = GameObject::Create("Timer");
    auto* counter = o->AddComponent<CountingTrigger>();
    auto* timer = o->AddComponent<TimeMusicTrigger>();
    timer->timeTrigger = c.at;
    // The same counter is listed twice, so one firing of the timer gives 2 and a repeated firing
    // would give 4.
    timer->listTrigger = {counter, counter};
    timers.push_back(timer);
    counters.push_back(counter);
  }
  // -1 marks a timer that has not fired; the first play time seen after firing replaces it and is
  // then left alone.
  std::vector<float> firedAt(std::size(cases), -1);
  // Runs far beyond both trigger times, so a timer that fired again would be caught by the count.
  for (int frame = 0; frame < 60 * 8; ++frame) {
    world.Step();
    const float now = c->musicController->GetCurrentTimePlay();
    for (std::size_t i = 0; i < std::size(cases); ++i)
      if (counters[i]->fired && firedAt[i] < 0) firedAt[i] = now;
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(counters[i]->fired, 2) << "every listed trigger once, never again";
    // The comparison is strict: the timer set to 0 does not fire while play time is still 0.
    EXPECT_GT(firedAt[i], cases[i].at) << "fires only once play time is above it";
    EXPECT_LT(firedAt[i], cases[i].at + 0.1f);
  }
}

TEST_F(AnimationSessionTest, AnimationToolFocusesTheCharacterByNumber) {
  Begin({{1.0f, 0}});
  GameObject* statics = GameObject::Create("GameStatic");
  // Kept inactive until the catalogue and the controller are assigned, so the component is
  // switched on with both in place.
  statics->SetActive(false);
  auto* gs = statics->AddComponent<GameStatic>();
  gs->catalogue = std::make_shared<EmptySongCatalogue>();
  gs->gameController = c;
  statics->SetActive(true);
  ASSERT_TRUE(c->mapData);
  auto* tool = GameObject::Create("Tool")->AddComponent<AnimationTool>();
  // 0 picks the partner and 1 the player's own character, while the other values tried, 2 and -3,
  // pick the opponent.
  struct Case {
    int who;
    Character* expected;
  } cases[] = {{1, c->mapData->myPlayer.get()},
               {2, c->mapData->opPlayer.get()},
               {-3, c->mapData->opPlayer.get()},
               {0, c->mapData->partnerPlayer.get()}};
  for (const auto& k : cases) {
    // Cleared each time, so a result left by the previous case cannot pass for a new one.
    c->focusedCharacter = nullptr;
    tool->FocusCharacter(k.who);
    EXPECT_EQ(c->focusedCharacter.get(), k.expected) << k.who;
  }
  gs->gameController = nullptr;
  // Starts from the opponent because FocusCharacter(1) would move the focus to myPlayer if it
  // still acted.
  c->focusedCharacter = c->mapData->opPlayer;
  tool->FocusCharacter(1);
  EXPECT_EQ(c->focusedCharacter.get(), c->mapData->opPlayer.get())
      << "no session in the global state";
}

}  // namespace
