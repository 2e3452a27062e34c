// What a component switched on or off in the middle of a frame's Update or
// LateUpdate pass sees: the world keeps lists of what runs, and those lists must
// give the same frames as walking every component in execution order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Counts {
  int updates = 0;
  int lateUpdates = 0;
};

class Counter : public Component {
 public:
  int updates = 0;
  int lateUpdates = 0;
  Counts* sink = nullptr;  // outlives the component, for cases that destroy it
  void Update() override {
    ++updates;
    if (sink) ++sink->updates;
  }
  void LateUpdate() override {
    ++lateUpdates;
    if (sink) ++sink->lateUpdates;
  }
};

// Runs an action once, from the pass it is told to act in.
class Switcher : public Component {
 public:
  std::function<void()> action;
  bool inLate = false;
  void Update() override {
    if (!inLate) Fire();
  }
  void LateUpdate() override {
    if (inLate) Fire();
  }
  void Fire() {
    if (action) action();
    action = nullptr;
  }
};

struct SwitchCase {
  const char* name;
  bool targetFirst;  // the target sorts before the switcher
  bool startsOff;    // the target is switched off before the frame
  std::function<void(Counter*)> act;
  int updatesThisFrame;  // of the target, in the frame the switch happens
  int updatesNextFrame;
};

class MidFrameSwitch : public ::testing::TestWithParam<std::tuple<SwitchCase, bool>> {};

TEST_P(MidFrameSwitch, TheTargetRunsAsAWalkInExecutionOrderWould) {
  const auto& [c, late] = GetParam();
  vktest::TestWorld tw;
  // Creation order is execution order here.
  GameObject* parent = GameObject::Create("parent");
  Switcher* sw = nullptr;
  if (!c.targetFirst) sw = GameObject::Create("switcher")->AddComponent<Switcher>();
  Counter* target = GameObject::Create("target", parent->transform())->AddComponent<Counter>();
  Counts counts;
  target->sink = &counts;
  if (c.targetFirst) sw = GameObject::Create("switcher")->AddComponent<Switcher>();
  tw.Step(2);  // both started and listed
  if (c.startsOff) target->SetEnabled(false);
  tw.Step();
  const int before = late ? counts.lateUpdates : counts.updates;
  sw->inLate = late;
  sw->action = [&] { c.act(target); };
  tw.Step();
  const int during = (late ? counts.lateUpdates : counts.updates) - before;
  tw.Step();
  const int next = (late ? counts.lateUpdates : counts.updates) - before - during;
  EXPECT_EQ(during, c.updatesThisFrame);
  EXPECT_EQ(next, c.updatesNextFrame);
}

const SwitchCase kSwitches[] = {
    {"enable_later", false, true, [](Counter* t) { t->SetEnabled(true); }, 1, 1},
    {"enable_earlier", true, true, [](Counter* t) { t->SetEnabled(true); }, 0, 1},
    {"disable_later", false, false, [](Counter* t) { t->SetEnabled(false); }, 0, 0},
    {"disable_earlier", true, false, [](Counter* t) { t->SetEnabled(false); }, 1, 0},
    {"off_and_on_later", false, false,
     [](Counter* t) {
       t->SetEnabled(false);
       t->SetEnabled(true);
     },
     1, 1},
    {"off_and_on_earlier", true, false,
     [](Counter* t) {
       t->SetEnabled(false);
       t->SetEnabled(true);
     },
     1, 1},
    {"parent_deactivated", false, false,
     [](Counter* t) { t->transform()->parent()->gameObject()->SetActive(false); }, 0, 0},
    {"reactivated_later", false, false,
     [](Counter* t) {
       t->gameObject()->SetActive(false);
       t->gameObject()->SetActive(true);
     },
     1, 1},
    {"destroyed_now", false, false, [](Counter* t) { Object::DestroyImmediate(t); }, 0, 0},
    // Destroy takes effect at the end of the frame: the target still has this one.
    {"destroyed_at_frame_end", false, false, [](Counter* t) { Object::Destroy(t->gameObject()); },
     1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MidFrameSwitch,
                         ::testing::Combine(::testing::ValuesIn(kSwitches), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_late" : "_update");
                         });

// A component with only a LateUpdate keeps getting it after the frames find it has no Update.
class LateOnly : public Component {
 public:
  int lateUpdates = 0;
  void LateUpdate() override { ++lateUpdates; }
};

TEST(UpdateLists, APhaseATypeLacksDoesNotDropTheOther) {
  vktest::TestWorld tw;
  auto* c = GameObject::Create("late")->AddComponent<LateOnly>();
  tw.Step(5);
  EXPECT_EQ(c->lateUpdates, 5);
  c->SetEnabled(false);
  tw.Step();
  c->SetEnabled(true);
  tw.Step(2);
  EXPECT_EQ(c->lateUpdates, 7);
}

// Many objects spawned, toggled and destroyed across frames keep the creation order.
TEST(UpdateLists, OrderHoldsThroughChurn) {
  vktest::TestWorld tw;
  std::vector<int> seen;
  struct Tagged : Component {
    std::vector<int>* seen = nullptr;
    int tag = 0;
    void Update() override { seen->push_back(tag); }
  };
  std::vector<Tagged*> all;
  for (int i = 0; i < 40; ++i) {
    auto* t = GameObject::Create("t")->AddComponent<Tagged>();
    t->seen = &seen;
    t->tag = i;
    all.push_back(t);
  }
  tw.Step();
  for (int i = 0; i < 40; i += 3) all[i]->SetEnabled(false);
  for (int i = 1; i < 40; i += 7) Object::Destroy(all[i]->gameObject());
  tw.Step();
  for (int i = 0; i < 40; i += 6) {
    if (i % 7 != 1) all[i]->SetEnabled(true);  // the destroyed ones are gone
  }
  seen.clear();
  tw.Step();
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) {
    if (i % 7 == 1) continue;
    if (i % 3 == 0 && i % 6 != 0) continue;
    expected.push_back(i);
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace
