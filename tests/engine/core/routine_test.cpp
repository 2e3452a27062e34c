#include <gtest/gtest.h>

#include <stdexcept>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {
struct Host : Component {};

Routine WaitThenMark(float seconds, long long* frameOut) {
  co_await WaitForSeconds(seconds);
  *frameOut = Time::frameCount();
}

Routine Steps(std::vector<int>* out) {
  out->push_back(1);
  co_await NextFrame();
  out->push_back(2);
  co_await NextFrame();
  out->push_back(3);
}

Routine Child(std::vector<int>* out) {
  out->push_back(10);
  co_await NextFrame();
  out->push_back(11);
}

Routine Parent(std::vector<int>* out) {
  out->push_back(1);
  co_await Child(out);
  out->push_back(2);
}

Routine Throws(int* reached) {
  co_await NextFrame();
  throw std::runtime_error("boom");
  *reached = 1;
}

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame();
  }
}
}  // namespace

TEST(Routines, WaitResumesOnFirstFramePastTheDelay) {
  // Frames of 0.1 s: a 1.5 s wait started at t=0 ends on frame 15 (t = 1.5).
  vktest::TestWorld w(0.1);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  long long frame = -1;
  host->StartRoutine(WaitThenMark(1.5f, &frame));
  w.Step(14);
  EXPECT_EQ(frame, -1);
  w.Step();
  EXPECT_EQ(frame, 15);
}

TEST(Routines, ScaledAndRealtimeWaitsFollowTheirClocks) {
  struct Flags {
    bool scaled = false, real = false;
  } f;
  auto scaled = [](Flags* f) -> Routine {
    co_await WaitForSeconds(1.0f);
    f->scaled = true;
  };
  auto real = [](Flags* f) -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    f->real = true;
  };
  vktest::TestWorld w(0.1);
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0.5f);
  host->StartRoutine(scaled(&f));
  host->StartRoutine(real(&f));
  w.Step(11);
  EXPECT_TRUE(f.real);
  EXPECT_FALSE(f.scaled);
  w.Step(10);
  EXPECT_TRUE(f.scaled);
}

TEST(Routines, StartRunsToFirstWaitAndNestedChildIsAwaited) {
  vktest::TestWorld w;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<int> out;
  host->StartRoutine(Parent(&out));
  EXPECT_EQ(out, (std::vector<int>{1, 10}));
  w.Step();
  EXPECT_EQ(out, (std::vector<int>{1, 10, 11, 2}));
  EXPECT_EQ(w->routines().RunningCount(), 0u);
}

TEST(Routines, StopWithOwnerDestroyOrDeactivation) {
  vktest::TestWorld w;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  int ta = 0, tb = 0;
  a->AddComponent<Host>()->StartRoutine(Forever(&ta));
  b->AddComponent<Host>()->StartRoutine(Forever(&tb));
  w.Step(2);
  EXPECT_EQ(ta, 3);
  Object::Destroy(a);
  b->SetActive(false);
  w.Step(3);
  EXPECT_EQ(ta, 4) << "ran in the frame it was destroyed, then stopped";
  EXPECT_EQ(tb, 3);
  b->SetActive(true);
  w.Step(3);
  EXPECT_EQ(tb, 3) << "reactivation does not restart a stopped routine";
}

TEST(Routines, StopRoutineAndStartOnInactiveObject) {
  vktest::TestWorld w;
  GameObject* go = GameObject::Create("a");
  auto* host = go->AddComponent<Host>();
  std::vector<int> out;
  RoutineHandle h = host->StartRoutine(Steps(&out));
  host->StopRoutine(h);
  w.Step(3);
  EXPECT_EQ(out, (std::vector<int>{1}));
  EXPECT_TRUE(h.IsDone());

  vktest::LogCapture log;
  go->SetActive(false);
  RoutineHandle none = host->StartRoutine(Steps(&out));
  EXPECT_FALSE(none.valid());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST(Routines, ExceptionIsLoggedAndEndsTheRoutine) {
  vktest::TestWorld w;
  vktest::LogCapture log;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int reached = 0;
  RoutineHandle h = host->StartRoutine(Throws(&reached));
  w.Step(2);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(reached, 0);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST(Routines, WaitUntilAndEndOfFrame) {
  vktest::TestWorld w;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  bool gate = false, passed = false, eof = false;
  auto until = [](bool* gate, bool* passed) -> Routine {
    co_await WaitUntil([gate] { return *gate; });
    *passed = true;
  };
  auto endOfFrame = [](bool* eof) -> Routine {
    co_await WaitForEndOfFrame();
    *eof = true;
  };
  host->StartRoutine(until(&gate, &passed));
  host->StartRoutine(endOfFrame(&eof));
  w.Step(3);
  EXPECT_FALSE(passed);
  EXPECT_TRUE(eof);
  gate = true;
  w.Step();
  EXPECT_TRUE(passed);
}

TEST(AsyncSceneLoad, ProgressAndHeldActivation) {
  vktest::TestWorld w;
  w->RegisterScene("A", [] {});
  w->RegisterScene("B", [] { GameObject::Create("inB"); });
  w->LoadSceneNow("A");
  auto op = SceneManager::LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  w.Step(5);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  op->allowSceneActivation = true;
  w.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
  EXPECT_NE(GameObject::Find("inB"), nullptr);

  vktest::LogCapture log;
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST(AsyncSceneLoad, RoutineAwaitsTheLoadAcrossTheChange) {
  vktest::TestWorld w;
  w->RegisterScene("A", [] {});
  w->RegisterScene("B", [] {});
  w->LoadSceneNow("A");
  GameObject* keeper = GameObject::Create("keeper");
  Object::DontDestroyOnLoad(keeper);
  bool loaded = false;
  auto load = [](bool* loaded) -> Routine {
    co_await WaitForOperation(SceneManager::LoadSceneAsync("B"));
    *loaded = true;
  };
  keeper->AddComponent<Host>()->StartRoutine(load(&loaded));
  w.Step(3);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST(Routines, NamedWaitKeepsOwnedCapturesCounted) {
  // Guards the named-wait rule: the predicate's shared_ptr must be released exactly once.
  vktest::TestWorld w;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  auto body = [](std::shared_ptr<bool> f) -> Routine {
    auto ready = WaitUntil([f] { return *f; });
    co_await ready;
    auto still = WaitWhile([f] { return !*f; });
    co_await still;
  };
  host->StartRoutine(body(flag));
  w.Step(2);
  *flag = true;
  w.Step(2);
  EXPECT_EQ(w->routines().RunningCount(), 0u);
  EXPECT_EQ(flag.use_count(), 1);
}

TEST(WorldClock, RunForEndsWhileTimeIsStopped) {
  vktest::TestWorld w(0.1);
  Time::SetTimeScale(0);
  w.RunFor(1.0);
  EXPECT_NEAR(w->time().unscaledTime, 1.0, 1e-6);
  EXPECT_DOUBLE_EQ(w->time().time, 0.0);
}
