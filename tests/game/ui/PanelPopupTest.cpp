/*
 * Checks a popup that hides by moving to an off-screen marker while its object stays active. Each
 * test builds a new panel with MakePopup, drives it with show, hide or re-show calls, and reads
 * the result from the anchored position and isShow. Most tests step the world once first so that
 * the panel has started; the first one calls showPopup before that step.
 */
#include <gtest/gtest.h>

#include "GameUiFixture.h"
#include "game/ui/Popup.h"

using namespace engine;

namespace {

class PanelPopupTest : public GameUiFixture {
 protected:
  Popup* MakePopup() {
    GameObject* root = ui::CreateUiObject("Root");
    auto* hide =
        dynamic_cast<RectTransform*>(ui::CreateUiObject("Hide", root->transform())->transform());
    auto* show =
        dynamic_cast<RectTransform*>(ui::CreateUiObject("Show", root->transform())->transform());
    hide->SetAnchoredPosition({0, -2000});
    show->SetAnchoredPosition({0, 40});
    GameObject* panel = ui::CreateUiObject("Panel", root->transform());
    auto* p = panel->AddComponent<Popup>();
    p->hidePos = hide;
    p->showPos = show;
    return p;
  }
  static Vec2 At(Popup* p) {
    return dynamic_cast<RectTransform*>(p->transform())->anchoredPosition();
  }
};

TEST_F(PanelPopupTest, ShowBeforeStartMovesTheOwnObject) {
  Popup* p = MakePopup();
  p->gameObject()->SetActive(false);
  p->showPopup();  // not started yet, no panel set
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_EQ(At(p), Vec2(0, 40));
  EXPECT_TRUE(p->isShow());
}

TEST_F(PanelPopupTest, HideKeepsThePanelActiveAndShowMovesItBack) {
  Popup* p = MakePopup();
  tw_.Step();
  EXPECT_FALSE(p->isShow());
  p->showPopup();
  p->hidePopup();
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_EQ(At(p), Vec2(0, -2000));
  EXPECT_FALSE(p->isShow());
  p->showPopup();
  EXPECT_EQ(At(p), Vec2(0, 40));
  p->MoveGuiElement({7, 8});
  EXPECT_EQ(At(p), Vec2(7, 8));
}

TEST_F(PanelPopupTest, ReShowFlickersThroughHiddenAndEndsShown) {
  Popup* p = MakePopup();
  tw_.Step();
  p->showPopup();
  // The two routines overlap. The first shows the panel by 0.25 s; the second, begun at 0.1 s,
  // does so by 0.35 s and so undoes the hide made in between.
  p->ReShow();
  EXPECT_FALSE(p->isShow());
  tw_.RunFor(0.1);
  p->ReShow();
  tw_.RunFor(0.15);
  EXPECT_TRUE(p->isShow()) << "the first routine shows it again";
  p->hidePopup();
  tw_.RunFor(0.1);
  EXPECT_TRUE(p->isShow()) << "the later routine ends shown";
  EXPECT_EQ(At(p), Vec2(0, 40));
}

}  // namespace
