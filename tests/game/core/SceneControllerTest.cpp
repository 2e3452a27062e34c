/*
 * Walks the scene controller through scene changes, back steps and the back key, in a world with
 * small registered scenes. ChangeScene and OnClickBack take effect on the next step, so tests step
 * the world before they read the active scene. The history is shared by all controllers and
 * outlives the scenes, which is why the fixture clears it before and after each test. Fakes for
 * the popup manager and the back window record the calls they get.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/input/Input.h"
#include "game/core/LoadingTemplates.h"
#include "game/core/SceneControllerBase.h"
#include "game/core/SceneLoading.h"

using namespace engine;

namespace {

// Counts the calls, so a second Initialize would be seen as well as a missing one.
class FakeManager : public Component, public IScenePopupWindowManager {
 public:
  int initialized = 0;
  void Initialize() override { ++initialized; }
};

class FakeWindow : public Component, public IBackPopupWindow {
 public:
  // One entry per call, holding the flag it came with: false means the window may animate.
  std::vector<bool> hides;
  void Hide(bool immediately) override { hides.push_back(immediately); }
};

// Scenes A, B, C and "Home", each with a controller.
class SceneControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneControllerBase::ClearHistoryForTests();
    Input::Reset();
    // Gives the input a new frame at the start of each step, so a key press counts as new for one
    // frame only.
    tw_->AddHook(FramePhase::BeginFrame, [] { Input::BeginFrame(); });
    for (const char* name : {"A", "B", "C", "Home"})
      tw_->RegisterScene(
          name, [] { GameObject::Create("Controller")->AddComponent<SceneControllerBase>(); });
    tw_->LoadSceneNow("A");
    tw_.Step();
  }
  void TearDown() override {
    SceneControllerBase::ClearHistoryForTests();
    Input::Reset();
  }
  // Looked up at each call, because a scene change replaces the controller. A pointer kept over
  // such a step must not be used.
  SceneControllerBase* Controller() { return FindObjectOfType<SceneControllerBase>(); }
  std::vector<std::string> History() { return SceneControllerBase::sceneHistory(); }
  using H = std::vector<std::string>;

  vktest::TestWorld tw_;
};

// The history holds the scenes that were left, not the current one: A to B stores A, B to C stores
// B. Going back loads the last entry and removes it, and does not store the scene it leaves.
TEST_F(SceneControllerTest, ForwardThenBackReturnsAndPops) {
  Controller()->ChangeScene("B", true);
  tw_.Step();
  EXPECT_EQ(tw_->activeSceneName(), "B");
  EXPECT_EQ(History(), H{"A"});
  Controller()->ChangeScene("C", true);
  tw_.Step();
  EXPECT_EQ(History(), (H{"A", "B"}));
  EXPECT_TRUE(Controller()->OnClickBack());
  tw_.Step();
  EXPECT_EQ(tw_->activeSceneName(), "B");
  EXPECT_EQ(History(), H{"A"});
  EXPECT_TRUE(Controller()->OnClickBack());
  tw_.Step();
  EXPECT_EQ(tw_->activeSceneName(), "A");
  EXPECT_TRUE(History().empty());
}

TEST_F(SceneControllerTest, BackWithEmptyHistoryGoesHomeAndReturnsFalse) {
  // False tells the caller that there was no entry to return to, yet the scene still changes.
  EXPECT_FALSE(Controller()->OnClickBack());
  tw_.Step();
  EXPECT_EQ(tw_->activeSceneName(), "Home") << "the title scene is this game's home screen";
  EXPECT_TRUE(History().empty());
}

// One row: the changes to make from scene A, each with its add-to-history flag, then the history
// and scene expected at the end.
struct ChangeCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> changes;
  std::vector<std::string> history;
  const char* scene;
};

TEST_F(SceneControllerTest, HistoryTable) {
  // SceneMyPage and SceneTitle are not registered here; both lead to Home and empty the history.
  // In the second row A and then B are pushed before the clearing, so nothing remains. In the last
  // row the move to C adds nothing, and the A from the first move stays.
  const ChangeCase cases[] = {
      {"without history", {{"B", false}, {"C", false}}, {}, "C"},
      {"my page clears after pushing", {{"B", true}, {"SceneMyPage", true}}, {}, "Home"},
      {"title clears", {{"B", true}, {"C", true}, {"SceneTitle", false}}, {}, "Home"},
      {"history kept across plain changes", {{"B", true}, {"C", false}}, {"A"}, "C"},
  };
  for (const auto& c : cases) {
    // The rows share one history, so each starts from an empty one and a fresh scene A.
    SceneControllerBase::ClearHistoryForTests();
    tw_->LoadSceneNow("A");
    tw_.Step();
    for (auto& [scene, add] : c.changes) {
      Controller()->ChangeScene(scene, add);
      tw_.Step();
    }
    EXPECT_EQ(History(), c.history) << c.name;
    EXPECT_EQ(tw_->activeSceneName(), c.scene) << c.name;
  }
}

TEST_F(SceneControllerTest, BackToHistoryPopsUpToTheNameOrFallsBackToMyPage) {
  Controller()->ChangeScene("B", true);
  tw_.Step();
  Controller()->ChangeScene("C", true);
  tw_.Step();
  Controller()->ChangeScene("Home", true);
  tw_.Step();
  ASSERT_EQ(History(), (H{"A", "B", "C"}));
  // Removes C and then B itself, which leaves A.
  Controller()->BackToHistory("B");
  EXPECT_EQ(History(), H{"A"});
  EXPECT_EQ(tw_->activeSceneName(), "Home") << "no scene change";
  // An unknown name empties the history and leaves the single entry SceneMyPage. SceneTitle, next,
  // leaves no entry at all.
  Controller()->BackToHistory("X");
  EXPECT_EQ(History(), H{"SceneMyPage"});
  Controller()->BackToHistory("SceneTitle");
  EXPECT_TRUE(History().empty());
}

TEST_F(SceneControllerTest, StartInitializesTheFoundManagerAndEndsTheOverlay) {
  // Just this test registers the templates, so it is the one where a scene change brings up an
  // overlay.
  RegisterLoadingTemplates(tw_.world());
  tw_->RegisterScene("WithManager", [] {
    GameObject::Create("Manager")->AddComponent<FakeManager>();
    GameObject::Create("Controller")->AddComponent<SceneControllerBase>();
  });
  Controller()->ChangeScene("WithManager", true);
  SceneLoading* overlay = SceneLoading::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->content->activeSelf()) << "shown while the scene changes";
  tw_.Step(2);
  auto* manager = FindObjectOfType<FakeManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->initialized, 1);
  // The controller found the manager in its scene by itself; nobody handed it over.
  EXPECT_EQ(Controller()->PopupWindowManager(), manager);
  // The overlay outlives the scene change, so the pointer taken before it still holds.
  EXPECT_EQ(overlay->progress, 100);
  tw_.RunFor(0.25);
  EXPECT_FALSE(overlay->content->activeSelf()) << "hidden 0.2 s after the new scene starts";
}

TEST_F(SceneControllerTest, BackKeyHidesTheRegisteredWindowAnimatedOnce) {
  auto* window = GameObject::Create("Window")->AddComponent<FakeWindow>();
  SceneControllerBase* c = Controller();
  Input::InjectKey(KeyCode::Escape, true);
  tw_.Step();  // nothing registered: nothing happens
  // The key has to be released for a frame, or the next press would not be a new one.
  Input::InjectKey(KeyCode::Escape, false);
  tw_.Step();
  c->RegisterBackPopup(window);
  Input::InjectKey(KeyCode::Escape, true);
  tw_.Step();
  EXPECT_EQ(window->hides, std::vector<bool>{false});
  // Closing also drops the registration, so the same window is not hidden twice.
  EXPECT_EQ(c->backPopup(), nullptr);
  EXPECT_FALSE(c->CloseBackPopup());
  c->RegisterBackPopup(window);
  // Unregistering forgets the window without hiding it, so the count below stays at 1.
  c->UnRegisterBackPopup();
  EXPECT_FALSE(c->CloseBackPopup());
  EXPECT_EQ(window->hides.size(), 1u);
}

}  // namespace
