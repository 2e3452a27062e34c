/*
 * Drives the touch guard and the back-key stack and checks their state, the event system and the
 * log. The first fixture binds the guard manager to the current event system; the second builds on
 * it and adds the back-key manager with both of its switches on. The two managers meet in the
 * back-key tests: a press that runs a handler starts a guard that clears itself after a short
 * time, and while a guard is held a press runs nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUiFixture.h"

using namespace engine;

namespace {

class TouchGuardTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    MakeScreen();
    guard = TouchGuardManager::Instance();
    // Binds the dispatcher that Guard() switches off; the screen has to exist first, so that there
    // is a current event system to bind.
    guard->InitEventSystem();
  }
  TouchGuardManager* guard = nullptr;
};

TEST_F(TouchGuardTest, GuardSwitchesTheEventSystemOffUntilCleared) {
  ui::EventSystem* es = ui::EventSystem::current();
  ASSERT_EQ(guard->inputDispatcher(), es);
  guard->Guard("Load");
  EXPECT_TRUE(guard->IsGuarded());
  EXPECT_FALSE(es->enabled());
  guard->Clear("Load");
  EXPECT_FALSE(guard->IsGuarded());
  EXPECT_TRUE(es->enabled());
}

struct GuardStep {
  enum Op { Guard, Clear } op;
  std::string key;
};
struct GuardCase {
  const char* name;
  std::vector<GuardStep> steps;
  bool guarded;
  std::vector<std::string> keys;
  // Each entry need only occur somewhere in the captured line, but the number of lines must match
  // exactly.
  std::vector<std::string> logged;  // warnings after the steps, in order
};

// The log shows a key in lower case while guardKeys() keeps it as given: guarding "A" logs "key =
// a" and stores "A". A repeated key logs the plain line without the keyed one and adds no second
// entry, so one Clear is enough for it.
TEST_F(TouchGuardTest, KeyedGuardsAreCountedHolds) {
  using S = GuardStep;
  const std::string keyed = "TOUCH GUARDING WITH KEY. key = ";
  const GuardCase cases[] = {
      {"keys compare case-sensitively",
       {{S::Guard, "A"}, {S::Guard, "a"}},
       true,
       {"A", "a"},
       {keyed + "a", "TOUCH GUARDING...", keyed + "a", "TOUCH GUARDING..."}},
      {"the same key twice is held once",
       {{S::Guard, "A"}, {S::Guard, "A"}},
       true,
       {"A"},
       {keyed + "a", "TOUCH GUARDING...", "TOUCH GUARDING..."}},
      {"clearing a key not held changes nothing",
       {{S::Guard, "A"}, {S::Clear, "B"}},
       true,
       {"A"},
       {keyed + "a", "TOUCH GUARDING..."}},
      {"the last key releases",
       {{S::Guard, "A"}, {S::Clear, "B"}, {S::Clear, "A"}},
       false,
       {},
       {keyed + "a", "TOUCH GUARDING...", "- TOUCH GUARD IS CLEARED with Key: A"}},
      {"any key clears a key-less guard",
       {{S::Guard, ""}, {S::Clear, "X"}},
       false,
       {},
       {"TOUCH GUARDING...", "- TOUCH GUARD IS CLEARED"}},
      {"two keys need two clears",
       {{S::Guard, "A"}, {S::Guard, "B"}, {S::Clear, "A"}},
       true,
       {"B"},
       {keyed + "a", "TOUCH GUARDING...", keyed + "b", "TOUCH GUARDING..."}},
  };
  for (const auto& c : cases) {
    // The cases share one manager, and some end still guarded: the first leaves "A" and "a" held,
    // while the second expects only "A". The capture starts after this call, so nothing logged
    // here counts towards a case.
    guard->InitEventSystem();
    vktest::LogCapture log;
    for (const auto& s : c.steps) {
      if (s.op == S::Guard)
        guard->Guard(s.key);
      else
        guard->Clear(s.key);
    }
    EXPECT_EQ(guard->IsGuarded(), c.guarded) << c.name;
    EXPECT_EQ(guard->guardKeys(), c.keys) << c.name;
    EXPECT_EQ(log.lines().size(), c.logged.size()) << c.name;
    // Bounded by both sizes because the size check above does not stop the test when it fails.
    for (size_t i = 0; i < c.logged.size() && i < log.lines().size(); ++i)
      EXPECT_NE(log.lines()[i].find(c.logged[i]), std::string::npos)
          << c.name << ": " << log.lines()[i];
  }
}

TEST_F(TouchGuardTest, KeylessGuardClearsItselfJustAfterTheTimeOut) {
  vktest::LogCapture log;
  guard->Guard();
  tw_.RunFor(0.19);
  EXPECT_TRUE(guard->IsGuarded());
  int frames = 0;
  // The cap of 100 frames ends the loop even if the guard never clears; the checks below then fail
  // instead of the test hanging.
  while (guard->IsGuarded() && frames < 100) {
    tw_.Step();
    ++frames;
  }
  EXPECT_FALSE(guard->IsGuarded());
  EXPECT_LE(frames, 2);
  // The clear comes on the first frame that takes the timer past the limit, so the timer ends
  // above it and not at it.
  EXPECT_GT(guard->guardTimer(), TouchGuardManager::AUTO_CLEAR_TIME);
  EXPECT_TRUE(log.Contains("# AUTO TOUCH GUARD CLEAR!!"));
  // Guarding again restarts the timer; the clock running at time scale 0 still clears it.
  Time::SetTimeScale(0);
  guard->Guard();
  tw_.Step(6);
  guard->Guard();
  // This makes fourteen frames since the first Guard() but eight since the second. A guard still
  // held here shows that the second call restarted the count; ten more frames take it past the
  // limit.
  tw_.Step(8);
  EXPECT_TRUE(guard->IsGuarded()) << "restarted 8 frames ago";
  tw_.Step(10);
  EXPECT_FALSE(guard->IsGuarded());
  Time::SetTimeScale(1);
}

TEST_F(TouchGuardTest, KeyedGuardNeverClearsItself) {
  guard->Guard("K");
  tw_.RunFor(3);
  EXPECT_TRUE(guard->IsGuarded());
}

// A Guard() call made while paused leaves neither a key nor a log line behind.
TEST_F(TouchGuardTest, PausedGuardDoesNothing) {
  vktest::LogCapture log;
  guard->Pause();
  guard->Guard("A");
  EXPECT_FALSE(guard->IsGuarded());
  EXPECT_TRUE(log.lines().empty());
  guard->Resume();
  guard->Guard("A");
  EXPECT_TRUE(guard->IsGuarded());
}

// The new component never gets InitEventSystem(), so it has no dispatcher to switch off. The key
// is still recorded, while the real event system stays enabled.
TEST_F(TouchGuardTest, UnboundDispatcherWarnsButGuardStateChanges) {
  TouchGuardManager::ResetForTests();
  TouchGuardManager* fresh = GameObject::Create("Fresh")->AddComponent<TouchGuardManager>();
  vktest::LogCapture log;
  fresh->Guard("A");
  EXPECT_TRUE(fresh->IsGuarded());
  EXPECT_TRUE(log.Contains("_currentEventSystemがnullです!"));
  EXPECT_TRUE(ui::EventSystem::current()->enabled());
}

class BackKeyTest : public TouchGuardTest {
 protected:
  void SetUp() override {
    TouchGuardTest::SetUp();
    keys = BackKeyManager::Instance();
    keys->SetBackKeyEnabledByTouchGuard(true);
    keys->SetBackKeyEnabledByFunction(true);
  }
  void Back() {
    PressKey(KeyCode::Escape);
    // Longer than the key-less time-out, so the next Back() is not swallowed. A keyed guard
    // outlasts this wait.
    tw_.RunFor(0.3);  // let the press's guard clear
  }
  BackKeyManager* keys = nullptr;
  std::vector<std::string> ran;
};

// The second argument decides what happens after a run: true pops the entry, false leaves it. So
// h2 runs once and uncovers h1, which then answers both later presses.
TEST_F(BackKeyTest, TopHandlerRunsAndIsPoppedUnlessTracked) {
  EXPECT_EQ(keys->PushBackKey([&] { ran.push_back("h1"); }, false), 1u);
  EXPECT_EQ(keys->PushBackKey([&] { ran.push_back("h2"); }, true), 2u);
  Back();
  EXPECT_EQ(ran, std::vector<std::string>{"h2"});
  EXPECT_EQ(keys->StackIds(), std::vector<uint32_t>{1});
  Back();
  Back();
  EXPECT_EQ(ran, (std::vector<std::string>{"h2", "h1", "h1"}));
  EXPECT_EQ(keys->StackIds(), std::vector<uint32_t>{1});
}

TEST_F(BackKeyTest, PressStartsAGuardThatSwallowsASecondQuickPress) {
  keys->PushBackKey([&] { ran.push_back("a"); }, false);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(guard->IsGuarded());
  PressKey(KeyCode::Escape);
  EXPECT_EQ(ran.size(), 1u);
  tw_.RunFor(0.3);
  PressKey(KeyCode::Escape);
  EXPECT_EQ(ran.size(), 2u);
  // A keyed guard blocks the back key until cleared.
  tw_.RunFor(0.3);
  guard->Guard("Popup");
  Back();
  EXPECT_EQ(ran.size(), 2u);
  guard->Clear("Popup");
  Back();
  EXPECT_EQ(ran.size(), 3u);
}

struct SwitchCase {
  bool byTouchGuard, byFunction, expectRun;
};

// Each case sets the base handler afresh and clears the record, so a count of 1 can only come from
// that case's own press. A failure prints the two switches as digits, such as 10.
TEST_F(BackKeyTest, BothSwitchesMustBeOn) {
  const SwitchCase cases[] = {
      {false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    ran.clear();
    keys->SetBaseBackKey([&] { ran.push_back("base"); }, false);
    keys->SetBackKeyEnabledByTouchGuard(c.byTouchGuard);
    keys->SetBackKeyEnabledByFunction(c.byFunction);
    Back();
    EXPECT_EQ(ran.size(), c.expectRun ? 1u : 0u) << c.byTouchGuard << c.byFunction;
  }
}

TEST_F(BackKeyTest, EmptyStackDoesNothingAndStartsNoGuard) {
  Back();
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(guard->IsGuarded());
  keys->PushBackKey(nullptr, true);  // an empty handler is popped, not run
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(keys->HasBackKey());
}

// RemoveIfContains returns 0 after a removal and otherwise the id it was given. An argument of 0
// therefore gives 0 either way, and only the unchanged stack shows that nothing was removed.
TEST_F(BackKeyTest, RemoveIfContainsKeepsTheOrderOfTheRest) {
  for (int i = 0; i < 3; ++i)
    keys->PushBackKey([&, i] { ran.push_back(std::to_string(i + 1)); }, true);
  EXPECT_EQ(keys->RemoveIfContains(9), 9u);
  EXPECT_EQ(keys->RemoveIfContains(0), 0u);
  EXPECT_EQ(keys->StackIds(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(keys->RemoveIfContains(1), 0u);
  EXPECT_EQ(keys->StackIds(), (std::vector<uint32_t>{2, 3}));
  // The stack goes from {2, 3} to {2} as entry 3 runs and pops; the first PopBackKey then empties
  // it, which is why id 2 is no longer found below.
  Back();
  EXPECT_EQ(ran, std::vector<std::string>{"3"});
  keys->PopBackKey();
  keys->PopBackKey();  // on an empty stack: nothing
  EXPECT_FALSE(keys->HasBackKey());
  EXPECT_EQ(keys->RemoveIfContains(2), 2u);
  keys->PushBackKey(nullptr, true);
  keys->PushBackKey(nullptr, false);
  // Setting the base replaces the whole stack: both entries pushed above are gone and the base is
  // left alone with id 1.
  EXPECT_EQ(keys->SetBaseBackKey(nullptr, true), 1u);
  EXPECT_EQ(keys->StackIds(), std::vector<uint32_t>{1});
}

}  // namespace
