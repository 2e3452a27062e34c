// Debug console commands, the test-object list and the tester controllers.
#include <gtest/gtest.h>

#include "EmptySongCatalogue.h"
#include "PlaySessionFixture.h"
#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/CommandTable.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameStatic.h"
#include "game/core/ISongCatalogue.h"
#include "game/gameplay/DebugConsole.h"
#include "game/gameplay/DebugList.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/TestControllers.h"

using engine::CommandTable;
using engine::GameObject;

namespace {

// The command table, the state of DebugList and notDie are global, so they are reset on both sides
// of a test and cannot leak in either direction.
class DebugListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    CommandTable::Instance().Clear();
    DebugList::ResetForTests();
    GameController::notDie = false;
  }
  void TearDown() override {
    GameController::notDie = false;
    CommandTable::Instance().Clear();
    DebugList::ResetForTests();
  }
  vktest::TestWorld tw;
};

TEST_F(DebugListTest, StartHidesTheTestObjectsAndRegistersBothCommands) {
  GameObject* o = GameObject::Create("DebugList");
  // Kept inactive while the list is filled, so the component does not start before its test
  // objects are known.
  o->SetActive(false);
  auto* list = o->AddComponent<DebugList>();
  GameObject* a = GameObject::Create("TestA");
  GameObject* b = GameObject::Create("TestB");
  // The null in the middle must be skipped without stopping the loop before the last object.
  list->listTestObject = {a, nullptr, b};
  o->SetActive(true);
  tw.Step();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  struct Case {
    const char* word;
    const char* description;
    const char* method;
  } cases[] = {{"kc", "Khong chet", "NotDie"}, {"sc", "Swap Character", "SwapCharacter"}};
  for (const auto& c : cases) {
    const engine::ConsoleCommand* cmd = CommandTable::Instance().Find(c.word);
    ASSERT_TRUE(cmd) << c.word;
    EXPECT_EQ(cmd->description, c.description);
    EXPECT_EQ(cmd->method, c.method);
    EXPECT_EQ(cmd->ownerType, "DebugList");
  }
}

// The lines run in order and share notDie, so a refused line must leave the previous value: "kc
// abc" keeps the true set by "kc 5", and "kc 1.5" keeps the false set by "kc -7".
TEST_F(DebugListTest, KcTurnsImmortalityOnForZeroOrMoreAndOffWhenNegative) {
  DebugList::RegisterCommands();
  struct Case {
    const char* line;
    bool accepted;
    bool notDie;
  } cases[] = {{"kc 0", true, true},    {"kc -1", true, false}, {"kc 5", true, true},
               {"kc abc", false, true}, {"kc", false, true},    {"kc -7", true, false},
               {"kc 1.5", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommandTable::Instance().Execute(c.line), c.accepted) << c.line;
    EXPECT_EQ(GameController::notDie, c.notDie) << c.line;
  }
}

// There is no play session here, so the command has nothing on stage to swap; a second call brings
// the flag back.
TEST_F(DebugListTest, ScOutsideThePlaySceneOnlyFlipsTheFlag) {
  GameObject* o = GameObject::Create("LevelController");
  auto* level = o->AddComponent<LevelController>();
  DebugList::RegisterCommands();
  ASSERT_FALSE(level->isSwapCharacter);
  EXPECT_TRUE(CommandTable::Instance().Execute("sc"));
  EXPECT_TRUE(level->isSwapCharacter);
  EXPECT_TRUE(CommandTable::Instance().Execute("sc"));
  EXPECT_FALSE(level->isSwapCharacter);
  engine::Object::DestroyImmediate(o);
}

TEST_F(DebugListTest, ConsoleRunsTheGivenLinesOnceAfterTheSceneStarted) {
  GameObject* o = GameObject::Create("Console");
  o->SetActive(false);
  o->AddComponent<DebugConsole>()->pending = {"kc 3", "nope 1"};
  o->SetActive(true);
  vktest::LogCapture log;
  // Activating the object must not run the lines yet; they wait for the first step.
  EXPECT_FALSE(GameController::notDie);
  tw.Step();
  EXPECT_TRUE(GameController::notDie);
  EXPECT_TRUE(log.Contains("Console: nope 1 (refused)"));
  // Cleared by hand, so a second run of "kc 3" during the next steps would show up as true.
  GameController::notDie = false;
  tw.Step(3);
  EXPECT_FALSE(GameController::notDie) << "run once";
}

// With neither mode on, a press starts a long note and a release ends it. In sing or miss mode
// only the press acts, and the release gives None.
TEST(TestCharacterControllerTest, ArrowKeysActByMode) {
  using A = TestCharacterController::Action;
  struct Case {
    bool sing, miss, pressed;
    A action;
  } cases[] = {
      {false, false, true, A::SingLongStart}, {false, false, false, A::SingLongEnd},
      {true, false, true, A::Sing},           {true, false, false, A::None},
      {false, true, true, A::MissNote},       {false, true, false, A::None},
  };
  TestCharacterController t;
  for (const auto& c : cases) {
    t.singMode = c.sing;
    t.missMode = c.miss;
    EXPECT_EQ(t.ActionFor(c.pressed), c.action) << c.sing << c.miss << c.pressed;
  }
}

TEST(TestGameControllerTest, ShowObjPulsesToThreeAndBack) {
  vktest::TestWorld tw;
  engine::TweenManager::KillAll();
  // Ties tween progress to the steps of this world; without the hook the scale would not move
  // while stepping.
  const int hook = engine::TweenManager::AttachToWorld(tw.world());
  auto* t = GameObject::Create("T")->AddComponent<TestGameController>();
  t->testObj = GameObject::Create("Obj");
  // Starts at 2 so that the check right after ShowObj() proves the scale is set to 1 at once,
  // before any frame passes.
  t->testObj->transform()->SetLocalScale({2, 2, 2});
  t->ShowObj();
  EXPECT_FLOAT_EQ(t->testObj->transform()->localScale().x, 1);
  float peak = 0;
  for (int frame = 0; frame < 20; ++frame) {
    tw.Step();
    // The top of the pulse lies somewhere between the frames, so the largest value seen is kept
    // instead of testing one fixed frame.
    peak = std::max(peak, t->testObj->transform()->localScale().x);
  }
  EXPECT_NEAR(peak, 3, 0.01);
  EXPECT_FLOAT_EQ(t->testObj->transform()->localScale().x, 1);
  // The hook and any remaining tweens go before the world does, so neither outlives the objects it
  // works on.
  tw->RemoveHook(hook);
  engine::TweenManager::KillAll();
}

class DebugSessionTest : public playtest::PlaySession {};

TEST_F(DebugSessionTest, ScInAPlaySessionSwapsTheStageCharacters) {
  CommandTable::Instance().Clear();
  Begin({{1.0f, 0}});
  GameObject* statics = GameObject::Create("GameStatic");
  // Inactive until the catalogue and game controller are assigned, so GameStatic finds both when
  // it wakes.
  statics->SetActive(false);
  auto* gs = statics->AddComponent<GameStatic>();
  gs->catalogue = std::make_shared<EmptySongCatalogue>();
  gs->gameController = c;
  statics->SetActive(true);
  ASSERT_TRUE(c->mapData && c->mapData->myPlayer && c->mapData->opPlayer);
  // Remembered by address: after the command the very same character must stand on the opponent's
  // side, not a copy of it.
  Character* me = c->mapData->myPlayer.get();
  const bool before = c->level->isSwapCharacter();
  DebugList::RegisterCommands();
  EXPECT_TRUE(CommandTable::Instance().Execute("sc"));
  EXPECT_EQ(c->mapData->opPlayer.get(), me);
  // The level's flag has to change together with the characters, so both are checked.
  EXPECT_NE(c->level->isSwapCharacter(), before);
  CommandTable::Instance().Clear();
}

}  // namespace
