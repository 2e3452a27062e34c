/*
 * Checks how popup windows are created, shown, hidden and destroyed through their manager. The
 * fixture registers small templates by class name; Get builds a window from its template on first
 * use and hands out the same one afterwards. Tests then show or hide windows, let time run for the
 * slide, and read back the panel position, the callback counts and the controller's back popup.
 * The later tests cover the ready-made message, yes/no and common windows, whose buttons differ in
 * whether they also hide the window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/ui/CommonPopupWindow.h"
#include "game/ui/StockPopupWindows.h"

using namespace engine;
using Kestrel::GameComponent::Common::UI::PopupWindow::SimpleMessagePopupWindow;
using Kestrel::GameComponent::Common::UI::PopupWindow::YesNoPopupWindow;

namespace {

// A window with a panel and a backdrop, counting its initializations.
class CountingWindow : public BasePopupWindow {
 public:
  int initialized = 0;
  int backKeyHooks = 0;
  void Initialize() override {
    ++initialized;
    BasePopupWindow::Initialize();
  }
  // The base version is not called, so the counter records that the hook ran and nothing else
  // happens in it.
  void SetBackKeyAfterOpen() override { ++backKeyHooks; }
};

// Template for CountingWindow. The root carries the class name, and the panel and backdrop are
// assigned here because the slide and fade tests read them.
GameObject* BuildCountingWindow(Transform* parent) {
  GameObject* root = ui::CreateUiObject("CountingWindow", parent);
  auto* w = root->AddComponent<CountingWindow>();
  GameObject* back = ui::CreateUiObject("Back", root->transform());
  w->windowBackImage = back->AddComponent<ui::Image>();
  w->windowTransform =
      dynamic_cast<RectTransform*>(ui::CreateUiObject("Panel", root->transform())->transform());
  return root;
}

// Sets only the OK button and the message text. With no panel or backdrop assigned, showing and
// hiding must also work for a window that has neither.
GameObject* BuildSimpleWindow(Transform* parent) {
  GameObject* root = ui::CreateUiObject("SimpleMessagePopupWindow", parent);
  auto* w = root->AddComponent<SimpleMessagePopupWindow>();
  w->okButton = ui::CreateUiObject("Ok", root->transform())->AddComponent<ui::Button>();
  w->messageText = ui::CreateUiObject("Msg", root->transform())->AddComponent<ui::Text>();
  return root;
}

class PopupWindowTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    MakeScreen({{"CountingWindow", &BuildCountingWindow},
                {"SimpleMessagePopupWindow", &BuildSimpleWindow},
                {"YesNoPopupWindow", [](Transform* p) {
                   // This window gets no buttons or texts at all, so its test calls the click
                   // handlers directly.
                   GameObject* root = ui::CreateUiObject("YesNoPopupWindow", p);
                   root->AddComponent<YesNoPopupWindow>();
                   return root;
                 }}});
  }
};

TEST_F(PopupWindowTest, GetHandsOutOneWindowInitializedOnce) {
  int initializerRuns = 0;
  // Registered before the first Get, so it takes part in building the window. The count of 1 seen
  // inside it proves that the window's own Initialize has already run.
  manager->SetInitializer<CountingWindow>([&](CountingWindow* w) {
    EXPECT_EQ(w->initialized, 1) << "runs right after the window's own Initialize";
    ++initializerRuns;
  });
  CountingWindow* a = manager->Get<CountingWindow>();
  CountingWindow* b = manager->Get<CountingWindow>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->initialized, 1);
  EXPECT_EQ(initializerRuns, 1);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "Get does not show the window";
  EXPECT_EQ(a->manager.get(), manager);
  EXPECT_FLOAT_EQ(a->windowTransform->localPosition().y, BasePopupWindow::TOP_Y);
  manager->SetInitializer<CountingWindow>([&](CountingWindow*) { ++initializerRuns; });
  manager->Get<CountingWindow>();
  EXPECT_EQ(initializerRuns, 1) << "registered after the first Get: never runs";
  // Each Get puts the window above the others.
  manager->Get<SimpleMessagePopupWindow>();
  manager->Get<CountingWindow>();
  // The last child is drawn over its siblings, so being last in the parent means being in front.
  Transform* parent = a->transform()->parent();
  EXPECT_EQ(parent->GetChild(parent->childCount() - 1), a->transform());
}

TEST_F(PopupWindowTest, MissingTemplateIsLoggedAndGivesNothing) {
  vktest::LogCapture log;
  // A local type that no template is registered for, which makes the lookup by name fail.
  struct NoSuchWindow : BasePopupWindow {};
  EXPECT_EQ(manager->Get<NoSuchWindow>(), nullptr);
  EXPECT_TRUE(log.Contains("no window template named"));
}

TEST_F(PopupWindowTest, ShowSlidesInThenRunsOpenCallbacksOnceAndHideRunsCloseOnce) {
  CountingWindow* w = manager->Get<CountingWindow>();
  int opened = 0, closed = 0;
  w->onOpenCb.Add([&] { ++opened; });
  w->onCloseCb.Add([&] { ++closed; });
  w->Show();
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_EQ(controller->backPopup(), w);
  // At 0.25 s the slide is still under way: the panel is between TOP_Y and 0 and the open callback
  // has not run. The further 0.3 s takes it past the end, to 0.55 s in all.
  tw_.RunFor(0.25);
  EXPECT_EQ(opened, 0);
  EXPECT_GT(w->windowTransform->localPosition().y, 0);
  EXPECT_LT(w->windowTransform->localPosition().y, BasePopupWindow::TOP_Y);
  tw_.RunFor(0.3);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->backKeyHooks, 1);
  EXPECT_NEAR(w->windowTransform->localPosition().y, 0, 1e-3f);
  EXPECT_NEAR(w->windowBackImage->alpha(), BasePopupWindow::BACKGROUND_ALPHA, 1e-3f);
  w->Hide(false);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_FALSE(w->gameObject()->activeSelf()) << "closes at once";
  EXPECT_EQ(controller->backPopup(), nullptr);
  EXPECT_EQ(closed, 1);
  // The second round adds no callbacks, so the counts staying at 1 shows that the lists were
  // emptied when they ran.
  w->Show(false);
  tw_.RunFor(0.6);
  w->Hide(true);
  EXPECT_EQ(opened, 1) << "callbacks are one-shot";
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(w->backKeyHooks, 1) << "Show(false) does not take the back key";
}

TEST_F(PopupWindowTest, HideBeforeTheSlideEndsStillFiresTheOpenCallbackLater) {
  CountingWindow* w = manager->Get<CountingWindow>();
  int opened = 0;
  w->onOpenCb.Add([&] { ++opened; });
  w->Show(true);
  tw_.RunFor(0.1);
  // Hiding at 0.1 s switches the object off but does not cancel the opening slide. By 0.6 s the
  // open callback and the back key hook have both run on a window that is already closed.
  w->Hide(false);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  tw_.RunFor(0.5);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w->backKeyHooks, 1);
}

TEST_F(PopupWindowTest, BackKeyClosesTheOpenWindow) {
  CountingWindow* w = manager->Get<CountingWindow>();
  w->Show();
  tw_.RunFor(0.6);
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_EQ(controller->backPopup(), nullptr);
  // The first press cleared the controller's back popup, so this one must find nothing and leave
  // the window closed.
  PressKey(KeyCode::Escape);  // nothing left to close
  EXPECT_FALSE(w->IsOpen());
}

TEST_F(PopupWindowTest, HideAllClosesEveryCreatedWindow) {
  CountingWindow* a = manager->Get<CountingWindow>();
  auto* b = manager->Get<SimpleMessagePopupWindow>();
  a->Show();
  b->Show("t", "m");
  manager->HideAll();
  EXPECT_FALSE(a->IsOpen());
  EXPECT_FALSE(b->IsOpen());
}

TEST_F(PopupWindowTest, DestroyedWindowIsRebuiltAndInitializedAgain) {
  CountingWindow* w = manager->Get<CountingWindow>();
  // The object is destroyed without telling the manager, so the next Get has to notice that its
  // stored window is gone.
  Object::DestroyImmediate(w->gameObject());
  CountingWindow* again = manager->Get<CountingWindow>();
  ASSERT_NE(again, nullptr);
  // The counter belongs to the new instance and starts from 0, so 1 means the rebuilt window was
  // initialized exactly once.
  EXPECT_EQ(again->initialized, 1) << "a rebuilt window needs its own set-up";
  EXPECT_FLOAT_EQ(again->windowTransform->localPosition().y, BasePopupWindow::TOP_Y);
}

TEST_F(PopupWindowTest, CommonWindowShowsOnlyTheButtonsItWasGiven) {
  auto* w = manager->Get<CommonPopupWindow>();
  ASSERT_NE(w, nullptr) << "made from the resource when the screen has none";
  std::vector<std::string> ran;
  // The actions come in the order OK, cancel, mask, X, followed by the OK label. A null action
  // leaves that button's container switched off.
  w->Show(
      "Notice", "Body text", [&] { ran.push_back("ok"); }, nullptr, nullptr, nullptr,
      std::string("Sure"));
  tw_.RunFor(0.6);
  EXPECT_EQ(w->titleText->text(), "Notice");
  EXPECT_EQ(w->BodyText()->text(), "Body text");
  EXPECT_TRUE(w->okButtonContainer->activeSelf());
  EXPECT_FALSE(w->cancelButtonContainer->activeSelf());
  EXPECT_FALSE(w->xCloseButtonContainer->activeSelf());
  EXPECT_FALSE(w->overlayBg->activeSelf());
  EXPECT_EQ(w->okButton->GetComponentInChildren<ui::Text>()->text(), "Sure");
  // The point (20, 20) lies in a corner outside the panel, so the tap lands on the mask.
  Tap({20, 20});  // the mask: nothing given for it
  Tap(CentreOf(w->okButton.get()));
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  EXPECT_TRUE(w->IsOpen()) << "the buttons leave hiding to the caller";
  // Every action is replaced, but OK is not tapped this time. The list therefore grows in the
  // order of the taps, cancel, x, mask, and "ok2" never appears.
  w->Show(
      "t", "b", [&] { ran.push_back("ok2"); }, [&] { ran.push_back("cancel"); },
      [&] { ran.push_back("mask"); }, [&] { ran.push_back("x"); });
  tw_.RunFor(0.6);
  Tap(CentreOf(w->cancelButton.get()));
  Tap(CentreOf(w->xCloseButton.get()));
  Tap({20, 20});
  EXPECT_EQ(ran, (std::vector<std::string>{"ok", "cancel", "x", "mask"}));

  // Shown again without an OK action: no OK button, and the earlier one's action is gone.
  ran.clear();
  w->Show("t", "b", nullptr, [&] { ran.push_back("cancel"); });
  tw_.RunFor(0.6);
  EXPECT_FALSE(w->okButtonContainer->activeSelf());
  EXPECT_TRUE(w->cancelButtonContainer->activeSelf());
  // The button is hidden, so the handler is called directly to show that "ok2" from the earlier
  // Show was dropped.
  w->OnOkClicked();
  EXPECT_TRUE(ran.empty());
}

TEST_F(PopupWindowTest, ScreenTemplateForTheCommonWindowMeansNoResourceLoad) {
  // A second world with its own template registry, so that a load of the common window's resource
  // can be counted.
  vktest::TestWorld other;
  int built = 0;
  other->RegisterTemplate("CommonPopupWindow", [&](Transform* p) {
    ++built;
    return ui::CreateUiObject("FromResource", p);
  });
  auto* m = GameObject::Create("M")->AddComponent<PopupWindowManager>();
  m->popupWindowTemplateList = {{"CommonPopupWindow", [](Transform* p) {
                                   GameObject* go = ui::CreateUiObject("CommonPopupWindow", p);
                                   go->AddComponent<CommonPopupWindow>();
                                   return go;
                                 }}};
  m->Initialize();
  // Calling Initialize twice must not bring in the resource either, since the manager's own list
  // already has a template of that name.
  m->Initialize();
  EXPECT_EQ(built, 0);
  EXPECT_NE(m->Get<CommonPopupWindow>(), nullptr);
}

TEST_F(PopupWindowTest, PlainMessageOkNoLongerRunsAnEarlierAction) {
  auto* w = manager->Get<SimpleMessagePopupWindow>();
  int earlier = 0;
  w->Show("t", "first", [&] { ++earlier; });
  w->okButton->Press();
  EXPECT_EQ(earlier, 1);
  EXPECT_FALSE(w->IsOpen()) << "OK hides first";
  // Shown without an action, the window must forget the previous one: the next press hides it and
  // the count stays at 1.
  w->Show("t", "second");
  EXPECT_EQ(w->messageText->text(), "second");
  w->okButton->Press();
  EXPECT_EQ(earlier, 1);
  EXPECT_FALSE(w->IsOpen());
}

TEST_F(PopupWindowTest, YesNoWindowHidesOnNoOnlyWithoutANoAction) {
  auto* w = manager->Get<YesNoPopupWindow>();
  int yes = 0;
  // Yes runs its action and leaves the window open. No hides it here because its action is null;
  // in the second half it has one, so the window stays open.
  w->Show(
      "q", "sure?", [&] { ++yes; }, nullptr);
  w->OnYesClicked();
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(w->IsOpen());
  w->OnNoClicked();
  EXPECT_FALSE(w->IsOpen());
  int no = 0;
  w->Show("q", "sure?", nullptr, [&] { ++no; });
  w->OnNoClicked();
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(w->IsOpen());
}

}  // namespace
