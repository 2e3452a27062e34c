/*
 * Drives the object pool, delayed calls, the routine host and shared helpers through small worlds
 * that the tests advance with Step and RunFor. Delayed calls are started first, then frames are
 * stepped to just before and just past the due time, so a call that comes early and one that never
 * comes both show up. Helpers that need no scene are checked by return value or by captured log
 * lines. RoutineFunction is reached through static calls, so its tests reset it before they build
 * a world.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CustomDebug.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectPool.h"
#include "game/core/RoutineFunction.h"
#include "game/core/RoutinerInstance.h"

using namespace engine;

TEST(ObjectPoolTest, TakeReleaseOrderAndDestroyedObjects) {
  vktest::TestWorld w;
  ObjectPool pool;
  EXPECT_EQ(pool.Take(), nullptr);
  EXPECT_TRUE(pool.freeObjects().empty());

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  pool.Track(a);
  pool.Track(b);
  pool.Track(c);
  // ReleaseAll switches the objects off and frees them in tracking order; Take works from the
  // front and switches the object on again.
  pool.ReleaseAll();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.Take(), a) << "handed out in the order they were tracked";
  EXPECT_TRUE(a->activeSelf());

  Object::Destroy(b);  // queued: must not be handed out even before the frame ends
  // b stood between a and c in the free list, so Take has to pass over it instead of returning
  // null.
  EXPECT_EQ(pool.Take(), c);
  EXPECT_EQ(pool.Take(), nullptr);
  w.Step();

  pool.Release(a, false);
  pool.Release(a, false);  // twice: the caller's mistake shows as a double hand-out
  EXPECT_EQ(pool.Take(), a);
  EXPECT_EQ(pool.Take(), a);

  pool.DestroyAll();
  EXPECT_TRUE(pool.usedObjects().empty());
  EXPECT_TRUE(pool.freeObjects().empty());
  EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST(RoutineRunner, PlayAfterTimeRunsOnALaterResume) {
  RoutineFunction::ResetForTests();
  vktest::TestWorld w;
  int calls = 0;
  RoutineFunction::PlayAfterTime(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never during the call";
  w.Step();
  EXPECT_EQ(calls, 1);
  RoutineFunction::PlayAfterTime(0.5f, nullptr);  // waits and does nothing
  w.RunFor(1.0);
}

TEST(RoutineRunner, PlayAfterTimeWaitsItsDelayInScaledTime) {
  // Frames of 1/60 s: the call is due once delay x 60 / time scale frames have run.
  struct Case {
    float delay, timeScale;
    int dueFrame;
  } cases[] = {{0.5f, 1, 30}, {1.0f, 1, 60}, {0.5f, 2, 15}};
  for (const Case& c : cases) {
    RoutineFunction::ResetForTests();
    vktest::TestWorld w;
    engine::Time::SetTimeScale(c.timeScale);
    int calls = 0;
    RoutineFunction::PlayAfterTime(c.delay, [&] { ++calls; });
    // Three frames short of due, then three past it: 27 and 33 for the first case. The margin
    // keeps rounding in the summed frame times from deciding the result.
    w.Step(c.dueFrame - 3);
    EXPECT_EQ(calls, 0) << c.delay << " at scale " << c.timeScale;
    w.Step(6);
    EXPECT_EQ(calls, 1) << c.delay << " at scale " << c.timeScale;
    // The scale is set through a static call, so it is put back before the next case or test.
    engine::Time::SetTimeScale(1);
  }
}

TEST(RoutineRunner, HostRemovesItselfAndSurvivesSceneChanges) {
  vktest::TestWorld w;
  w->RegisterScene("A", [] {});
  w->RegisterScene("B", [] {});
  w->LoadSceneNow("A");
  auto quick = []() -> Routine { co_return; };
  RoutineStarter::StartRoutine(quick());
  EXPECT_NE(GameObject::Find("Coroutiner"), nullptr);
  w.Step();
  EXPECT_EQ(GameObject::Find("Coroutiner"), nullptr);

  bool finished = false;
  // The flag is a parameter because parameters are copied into the coroutine frame, while captures
  // stay in the lambda object.
  auto slow = [](bool* f) -> Routine {
    co_await WaitForSeconds(0.5f);
    *f = true;
  };
  RoutineStarter::StartRoutine(slow(&finished));
  // Requested while the 0.5 s wait is still pending, so the routine must live through the change
  // to set its flag.
  w->LoadScene("B");
  w.RunFor(1.0);
  EXPECT_TRUE(finished);
  EXPECT_EQ(GameObject::Find("Coroutiner"), nullptr);
}

TEST(SharedUtilities, LogTagDurationsAndLookups) {
  vktest::LogCapture log;
  CustomDebug::Log("a");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "a OstraDebug ");

  // Units that are zero are left out, except seconds: 3600 gives "1h 0sec". 90061 = 86400 + 3600 +
  // 60 + 1 shows every unit at once.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "0sec"},         {59, "59sec"},      {61, "1m 1sec"},
               {3600, "1h 0sec"},   {86400, "1d 0sec"}, {90061, "1d 1h 1m 1sec"},
               {3661, "1h 1m 1sec"}};
  for (auto& c : cases) EXPECT_EQ(GameUtils::FormatDuration(c.seconds), c.text) << c.seconds;

  EXPECT_FALSE(GameUtils::ContainsIgnoreCase({}, "x"));
  EXPECT_TRUE(GameUtils::ContainsIgnoreCase({"Tutorial", "WARMUP"}, "warmup"));
  // These letters take more than one byte in UTF-8, so folding ASCII alone would miss the match.
  EXPECT_TRUE(GameUtils::ContainsIgnoreCase({"ĐÀO"}, "đào"));
  EXPECT_EQ(GameUtils::FormatThousands(1234567), "1,234,567");
  EXPECT_EQ(GameUtils::FormatThousands(0), "0");
}

TEST(SharedUtilities, AnimatorParameterLookupIsExact) {
  vktest::TestWorld w;
  auto controller = std::make_shared<AnimatorController>();
  AnimatorParameter miss;
  miss.name = "Miss";
  miss.type = AnimatorParameterType::Trigger;
  controller->parameters.push_back(miss);
  auto* animator = GameObject::Create("singer")->AddComponent<Animator>();
  animator->SetController(controller);
  EXPECT_TRUE(GameUtils::HasAnimatorParameter("Miss", animator));
  EXPECT_FALSE(GameUtils::HasAnimatorParameter("miss", animator));
  EXPECT_FALSE(GameUtils::HasAnimatorParameter("Miss", nullptr));
}

TEST(SharedUtilities, DelayCallWaitsScaledTime) {
  struct Host : Component {};
  // With 0.1 s frames a 0.5 s delay ends on the fifth: four steps reach only 0.4 s.
  vktest::TestWorld w(0.1);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int calls = 0;
  host->StartRoutine(DelayUtils::DelayCall(0.5f, [&] { ++calls; }));
  host->StartRoutine(DelayUtils::DelayCall(0.5f, nullptr));
  w.Step(4);
  EXPECT_EQ(calls, 0);
  w.Step(1);
  EXPECT_EQ(calls, 1);
}

TEST(SharedUtilities, InstantiateUnderResetsPlacement) {
  vktest::TestWorld w;
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<RectTransform>();
  parent->transform()->SetLocalPosition({50, 50, 0});
  Template stretch = [](Transform* p) {
    GameObject* go = GameObject::Create("panel", p);
    auto* rt = go->AddComponent<RectTransform>();
    // With anchors spanning the parent, a zero size delta means exactly the parent's size, so both
    // the 20 x 30 and the 7, 7 offset have to be cleared.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({20, 30});
    rt->SetAnchoredPosition({7, 7});
    return go;
  };
  auto* rt = ImageUtils::InstantiateUnder<RectTransform>(stretch, parent->transform(), false);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->parent(), parent->transform());
  EXPECT_EQ(rt->sizeDelta(), Vec2(0, 0));
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));

  // Ignores the parent it is given, so the path parent/plain checked below depends on
  // InstantiateUnder doing the parenting.
  Template plain = [](Transform*) {
    GameObject* go = GameObject::Create("plain");
    go->transform()->SetLocalScale({3, 3, 3});
    go->transform()->SetLocalPosition({9, 9, 0});
    return go;
  };
  auto* t = ImageUtils::InstantiateUnder<Transform>(plain, parent->transform(), true);
  EXPECT_EQ(t->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));

  NotNullViolation v("icon", t);
  EXPECT_EQ(v.ToString(), "[NotNullViolation: Field=icon, FullName=parent/plain]");
}
