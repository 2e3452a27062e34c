#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "GameUiFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/SaveFailureNotice.h"

using namespace engine;

namespace {

class ToastTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    MakeScreen();
    toasts = ToastManager::Instance();
    ASSERT_NE(toasts, nullptr);
  }
  static float Y(GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform())->anchoredPosition().y;
  }
  std::vector<GameObject*> ShownToasts() {
    std::vector<GameObject*> out;
    Transform* holder = ToastHolder::Instance->transform();
    for (int i = 0; i < holder->childCount(); ++i)
      if (holder->GetChild(i)->gameObject()->activeSelf())
        out.push_back(holder->GetChild(i)->gameObject());
    return out;
  }
  ToastManager* toasts = nullptr;
};

TEST_F(ToastTest, ToastRisesFiftyUnitsOverTwoAndAHalfSecondsThenReturnsToThePool) {
  EXPECT_EQ(toasts->freeCount(), 1u) << "one toast is made ready with the manager";
  int done = 0;
  size_t freeAtDone = 0;
  toasts->showToast("New songs update!!!", 0, [&] {
    ++done;
    freeAtDone = toasts->freeCount();
  });
  auto shown = ShownToasts();
  ASSERT_EQ(shown.size(), 1u);
  GameObject* toast = shown[0];
  EXPECT_FLOAT_EQ(Y(toast), -400);
  EXPECT_EQ(toast->GetComponent<Toast>()->messageText->text(), "New songs update!!!");
  EXPECT_EQ(toasts->freeCount(), 0u);
  tw_.RunFor(1.25);
  EXPECT_GT(Y(toast), -375) << "ease-out: more than half the rise in the first half";
  EXPECT_LT(Y(toast), -350);
  // The toast fits its label after the layout settles.
  auto* rt = dynamic_cast<RectTransform*>(toast->transform());
  auto label = toast->GetComponent<Toast>()->messageText->rectTransform()->rect();
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, label.width + 10);
  tw_.RunFor(1.3);
  EXPECT_FLOAT_EQ(Y(toast), -350);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(freeAtDone, 1u) << "onDone runs after the toast is back in the pool";
  tw_.RunFor(1);
  EXPECT_EQ(done, 1);
  // The same object is handed out again and starts clean.
  toasts->showToast("again");
  ASSERT_EQ(ShownToasts().size(), 1u);
  EXPECT_EQ(ShownToasts()[0], toast);
  EXPECT_FLOAT_EQ(Y(toast), -400);
}

// A message too long for one line wraps inside the screen; the same toast then shows a short
// message on one line again.
TEST_F(ToastTest, ALongMessageWrapsInsideTheScreen) {
  toasts->showToast(
      "Nick name ph\xe1\xba\xa3i t\xe1\xbb\xab 5 \xc4\x91\xe1\xba\xbfn 20 k\xc3\xbd "
      "t\xe1\xbb\xb1, vui l\xc3\xb2ng ch\xe1\xbb\x8dn nick name kh\xc3\xa1"
      "c!");
  GameObject* toast = ShownToasts().at(0);
  tw_.RunFor(0.5);
  auto* rt = dynamic_cast<RectTransform*>(toast->transform());
  auto* label = toast->GetComponent<Toast>()->messageText.get();
  EXPECT_LE(rt->sizeDelta().x, Toast::kMaxTextWidth + 10);
  EXPECT_GT(label->rectTransform()->rect().height, 60) << "two lines or more";
  tw_.RunFor(2.5);
  toasts->showToast("again");
  tw_.RunFor(0.5);
  EXPECT_LT(rt->sizeDelta().x, 200);
  EXPECT_LT(label->rectTransform()->rect().height, 50);
}

// Wrapping is at spaces; a word wider than a line (the share toast's file path) is cut into
// lines of its own, every character kept, so nothing runs past the toast's edges.
TEST_F(ToastTest, AnUnbreakablePathIsCutIntoLinesThatFitTheToast) {
  const std::string message =
      "\xc4\x90\xc3\xa3 l\xc6\xb0u \xe1\xba\xa3nh: "
      "/home/player/.local/share/vellumkeys/screenshots/VellumKeys-2026-12-31-1042.png";
  toasts->showToast(message);
  GameObject* toast = ShownToasts().at(0);
  tw_.RunFor(0.5);
  auto* rt = dynamic_cast<RectTransform*>(toast->transform());
  auto* label = toast->GetComponent<Toast>()->messageText.get();
  std::string shown = label->text();
  std::erase(shown, '\n');
  EXPECT_EQ(shown, message) << "only line breaks are added";
  const Rect ink = label->ink().rect;
  const Rect box = ui::WorldRectOf(rt);
  EXPECT_LE(rt->sizeDelta().x, Toast::kMaxTextWidth + 10);
  EXPECT_GE(ink.x, box.x - 1);
  EXPECT_LE(ink.xMax(), box.xMax() + 1);
  EXPECT_GE(ink.y, box.y - 1);
  EXPECT_LE(ink.yMax(), box.yMax() + 1);
  EXPECT_GT(ink.height, 80) << "three lines";
}

TEST_F(ToastTest, TwoToastsInOneFrameUseTwoObjectsTheSecondOnTop) {
  int done = 0;
  toasts->showToast("one", 0, [&] { ++done; });
  toasts->showToast("two", 0, [&] { ++done; });
  auto shown = ShownToasts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_EQ(shown[1]->GetComponent<Toast>()->infoText, "two")
      << "the later toast is the last sibling";
  tw_.RunFor(1);
  EXPECT_FLOAT_EQ(Y(shown[0]), Y(shown[1]));
  tw_.RunFor(1.6);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(toasts->freeCount(), 2u);
}

TEST_F(ToastTest, WithoutAHolderNothingIsShownAndTheErrorIsLogged) {
  vktest::LogCapture log;
  Object::DestroyImmediate(ToastHolder::Instance->gameObject());
  int done = 0;
  toasts->showToast("lost", 0, [&] { ++done; });
  EXPECT_TRUE(log.Contains("Can not find toast holder. Please add one"));
  tw_.RunFor(3);
  EXPECT_EQ(done, 0);
}

TEST_F(ToastTest, ToastDestroyedWithItsScreenIsNeverHandedOutAgain) {
  toasts->showToast("first screen");
  tw_.RunFor(3);
  ASSERT_EQ(toasts->freeCount(), 1u);
  GameObject* old = ShownToasts().empty() ? nullptr : ShownToasts()[0];
  EXPECT_EQ(old, nullptr);
  // The screen goes (with the parked toast under its holder); a new screen comes.
  Object::DestroyImmediate(canvas->gameObject());
  ASSERT_TRUE(ToastManager::HasInstance()) << "the manager outlives screens";
  GameObject* holder = ui::CreateUiObject("Holder2");
  holder->AddComponent<ui::Canvas>();
  holder->AddComponent<ToastHolder>();
  toasts->showToast("second screen");
  auto shown = ShownToasts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->IsAlive());
  EXPECT_EQ(shown[0]->GetComponent<Toast>()->infoText, "second screen");
  tw_.RunFor(3);
  EXPECT_EQ(toasts->freeCount(), 1u);
}

}  // namespace

namespace {

class SaveNoticeTest : public ToastTest {
 protected:
  // The store of this test's own data folder, not one an earlier test left open.
  void SetUp() override {
    ToastTest::SetUp();
    ASSERT_TRUE(PlayerPrefs::Open(tw_.dataDir()));
  }
  void TearDown() override {
    PlayerPrefs::Close();
    ToastTest::TearDown();
  }
  bool FailedSave(const char* key) {
    vktest::FullDisk full;
    PlayerPrefs::SetString(key, std::string(20000, 'x'));
    return PlayerPrefs::Save();
  }
  int ToastsSaying(const std::string& text) {
    int n = 0;
    for (GameObject* t : ShownToasts())
      if (t->GetComponent<Toast>()->messageText->text() == text) ++n;
    return n;
  }
};

TEST_F(SaveNoticeTest, AProgressThatCannotBeSavedIsToldOncePerFailure) {
  ASSERT_NE(SaveFailureNotice::Instance(), nullptr);
  PlayerPrefs::SetInt("k", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  tw_.Step();
  EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), 0);

  EXPECT_FALSE(FailedSave("a"));
  tw_.Step();
  EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), 1);
  // Still failing: no second toast while the first failure stands.
  EXPECT_FALSE(FailedSave("b"));
  tw_.Step();
  EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), 1);
  tw_.RunFor(3);
  EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), 0);

  // Once a save works again, a new failure is told again.
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(FailedSave("c"));
  tw_.Step();
  EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), 1);
}

// Made after the first writes of a run: a change only waiting for the end of its frame is no
// failure and says nothing; one the full disk refused is told.
TEST_F(SaveNoticeTest, AtItsCreationOnlyAChangeThatCannotBeWrittenIsTold) {
  struct Case {
    const char* what;
    bool diskFull;
    int toasts;
  } cases[] = {{"a change waiting for the frame's end", false, 0},
               {"a change the disk refused", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (SaveFailureNotice::HasInstance())
      engine::Object::DestroyImmediate(SaveFailureNotice::Instance()->gameObject());
    {
      std::optional<vktest::FullDisk> full;
      if (c.diskFull) full.emplace();
      PlayerPrefs::SetString("pending", std::string(20000, c.diskFull ? 'y' : 'x'));
      if (c.diskFull) {
        EXPECT_FALSE(PlayerPrefs::Save());
      }
      ASSERT_TRUE(PlayerPrefs::HasUnsavedChanges());
      ASSERT_NE(SaveFailureNotice::Instance(), nullptr);
    }
    tw_.Step();
    EXPECT_EQ(ToastsSaying(SaveFailureNotice::kMessage), c.toasts);
    tw_.RunFor(3);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
}

}  // namespace
