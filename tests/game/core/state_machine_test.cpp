/*
 * Exercises a state machine that finds its handlers by name, such as StateMachineEnter_Playing, on
 * a registered controller. EnumTraits supplies the state names and values, RegisterControllers
 * makes the methods known under their class names, and Initialize joins the two for one
 * enumeration. Registration therefore has to come before Initialize or CreateDelegate. The tests
 * then change states and tick the clock, reading the results from counters on the controller and
 * from the captured log.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "game/core/CustomFSMManager.h"
#include "game/core/FSMMSampleController.h"

using namespace engine;

namespace {
enum class Phase { Idle = 0, Playing = 1, Done = 2 };
// Has no member with value 0, so the usual starting state does not exist here.
enum class Odd { First = 5, Second = 7 };
}  // namespace

// A specialization has to be declared in a namespace that encloses engine, so the unnamed
// namespace is closed before these and reopened afterwards.
template <>
struct engine::EnumTraits<Phase> {
  static EnumInfo Describe() { return {"Phase", {{"Idle", 0}, {"Playing", 1}, {"Done", 2}}}; }
};
template <>
struct engine::EnumTraits<Odd> {
  static EnumInfo Describe() { return {"Odd", {{"First", 5}, {"Second", 7}}}; }
};

namespace {
class BaseController : public Component {
 public:
  int exitsIdle = 0;
  void StateMachineExit_Idle(int, const FsmParameters*) { ++exitsIdle; }
};

class Controller : public BaseController {
 public:
  int enterPrev = -1;
  const FsmParameters* enterParams = nullptr;
  int enters = 0;
  bool holdClock = false;
  void StateMachineEnter_Playing(int prev, const FsmParameters* p) {
    enterPrev = prev;
    enterParams = p;
    ++enters;
  }
  // Returning true keeps currentStateTime where it is; false lets the tick be added.
  bool StateMachineUpdate_Playing(float) { return holdClock; }
  // Takes no time and returns nothing, so it cannot be bound as an update handler and is reported
  // in the log instead.
  void StateMachineUpdate_Done() {}  // wrong shape on purpose
};

void RegisterControllers() {
  FsmController<BaseController>::Register("BaseController");
  FsmController<BaseController>::Method("BaseController", "StateMachineExit_Idle",
                                        &BaseController::StateMachineExit_Idle);
  // Naming the base class lets the lookup go on to its methods; that is how StateMachineExit_Idle
  // is found for a Controller.
  FsmController<Controller>::Register("Controller", "BaseController");
  FsmController<Controller>::Method("Controller", "StateMachineEnter_Playing",
                                    &Controller::StateMachineEnter_Playing);
  FsmController<Controller>::Method("Controller", "StateMachineUpdate_Playing",
                                    &Controller::StateMachineUpdate_Playing);
  FsmController<Controller>::Method("Controller", "StateMachineUpdate_Done",
                                    &Controller::StateMachineUpdate_Done);
}

// The world is a member, so it exists before the constructor body creates objects in it and lives
// as long as the raw pointers are used.
struct Rig {
  vktest::TestWorld w;
  Controller* ctrl;
  CustomFSMManager* fsm;
  explicit Rig(bool autoUpdate) {
    RegisterControllers();
    GameObject* go = GameObject::Create("ctrl");
    ctrl = go->AddComponent<Controller>();
    fsm = go->AddComponent<CustomFSMManager>();
    fsm->Initialize<Phase>("Controller", autoUpdate);
  }
};
}  // namespace

TEST(StateMachine, BindsHandlersByNameIncludingBaseClass) {
  vktest::LogCapture log;
  Rig r(false);
  EXPECT_EQ(r.fsm->fsmName, "ControllerFSM");
  EXPECT_EQ(r.fsm->state, 0);
  EXPECT_TRUE(log.Contains("CustomFSMManager::CreateDelegate method not compatible StateMachineUpdate_Done"));
  // The pointer itself is handed to the enter handler, which keeps it, so params has to stay alive
  // until the comparison below.
  FsmParameters params{{"speed", 2}};
  r.fsm->StateMachineChange(Phase::Playing, &params);
  EXPECT_EQ(r.ctrl->exitsIdle, 1) << "exit handler found on the base class";
  EXPECT_EQ(r.ctrl->enters, 1);
  EXPECT_EQ(r.ctrl->enterPrev, 0);
  EXPECT_EQ(r.ctrl->enterParams, &params);
  r.fsm->StateMachineChange(Phase::Done);
  EXPECT_EQ(r.ctrl->enters, 1) << "leaving Playing calls nothing else";
  EXPECT_EQ(r.fsm->currentStateValue(), 2);
}

TEST(StateMachine, ClockTicksUnlessHandlerHoldsIt) {
  Rig r(false);
  r.fsm->StateMachineChange(Phase::Playing);
  r.w.Step(5);
  EXPECT_FLOAT_EQ(r.fsm->currentStateTime, 0) << "no self-tick when autoUpdate is off";
  r.fsm->StateMachineUpdate(0.25f);
  EXPECT_FLOAT_EQ(r.fsm->currentStateTime, 0.25f);
  r.ctrl->holdClock = true;
  r.fsm->StateMachineUpdate(0.25f);
  EXPECT_FLOAT_EQ(r.fsm->currentStateTime, 0.25f);
}

TEST(StateMachine, SelfTickStopsWithSetStopUpdate) {
  Rig r(true);
  r.w.Step(3);
  EXPECT_NEAR(r.fsm->currentStateTime, 3.0f / 60.0f, 1e-5);
  // If this tick counted, the clock would read 1.05 instead of 3/60 = 0.05.
  r.fsm->StateMachineUpdate(1.0f);
  EXPECT_NEAR(r.fsm->currentStateTime, 3.0f / 60.0f, 1e-5) << "owner ticks are ignored when self-ticking";
  r.fsm->SetStopUpdate(true);
  r.w.Step(3);
  EXPECT_NEAR(r.fsm->currentStateTime, 3.0f / 60.0f, 1e-5);
}

TEST(StateMachine, EnumerationWithoutZeroStartsAtFirstMember) {
  RegisterControllers();
  vktest::TestWorld w;
  GameObject* go = GameObject::Create("ctrl");
  go->AddComponent<Controller>();
  auto* fsm = go->AddComponent<CustomFSMManager>();
  fsm->Initialize<Odd>("Controller", false);
  EXPECT_EQ(fsm->state, 5);
  fsm->StateMachineChange(Odd::Second);
  EXPECT_EQ(fsm->state, 7);
}

TEST(StateMachine, ForeignStateValueIsRefusedAndLogged) {
  Rig r(false);
  vktest::LogCapture log;
  // A plain int bypasses the enumeration type, so the check for membership has to happen at run
  // time; the state stays as it was.
  r.fsm->StateMachineChange(42);
  EXPECT_EQ(r.fsm->state, 0);
  EXPECT_TRUE(log.Contains("not a member"));
}

TEST(StateMachine, CreateDelegateForMissingNameIsSilent) {
  RegisterControllers();
  vktest::LogCapture log;
  // Sits on the stack without a GameObject: binding needs only the registered class name and a
  // pointer.
  Controller c;
  auto cb = CustomFSMManager::CreateDelegate<FsmEnterExitHandler>("Controller", &c, "NoSuchMethod");
  EXPECT_FALSE(cb);
  // A state without a handler is normal and logs nothing, unlike a handler of the wrong shape.
  EXPECT_TRUE(log.lines().empty());
}

TEST(StateMachine, SampleControllerStartsInStart) {
  vktest::TestWorld w;
  auto* sample = GameObject::Create("sample")->AddComponent<FSMMSampleController>();
  w.Step();
  ASSERT_TRUE(sample->fsm);
  EXPECT_EQ(sample->fsm->state, static_cast<int>(SampleState::Start));
  EXPECT_EQ(sample->fsm->fsmName, "FSMMSampleControllerFSM");
}
