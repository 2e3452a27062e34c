/*
 * Checks which element receives a touch, from the choice of canvas down to masks, groups and
 * scroll views. Each test places boxes around the screen centre, injects touches and compares the
 * clicks recorded by the buttons' callbacks. Those callbacks append names to one shared list, so
 * it shows the order of the clicks as well as their number. A click needs a press and a release on
 * the same button, and several tests break that pair on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

class EventRoutingTest : public UiFixture {
 protected:
  // Makes a box with an image for rays to hit and a button that records its name. The callback
  // keeps its own copy of the name, since the parameter is gone by the time of a click.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    GameObject* go = MakeBox(name, parent, pos, size);
    go->AddComponent<ui::Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([this, name] { clicks_.push_back(name); });
    return b;
  }
  // Centre of a 400 x 800 screen is (200, 400); boxes are placed around it.
  const Vec2 kCentre{200, 400};
  std::vector<std::string> clicks_;
};

TEST_F(EventRoutingTest, ClickReachesOnlyTheTopmostButton) {
  Canvas* canvas = MakeCanvas();
  MakeButton("Under", canvas->transform(), {0, 0}, {200, 200});
  MakeButton("Over", canvas->transform(), {50, 0}, {200, 200});
  // On screen "Under" spans x 100 to 300 and "Over" 150 to 350. The taps at x 120, 200 and 340
  // therefore hit the lower one, both, and the upper one.
  Tap(kCentre + Vec2(-80, 0));  // only the lower one is there
  Tap(kCentre);                 // both overlap: the later sibling is drawn on top
  Tap(kCentre + Vec2(140, 0));  // only the upper one
  Tap({5, 5});                  // nothing there
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Under", "Over", "Over"}));
}

TEST_F(EventRoutingTest, HigherSortingCanvasWinsEvenWhenMadeFirst) {
  // The winning canvas is made first, so an order by creation alone would give the click to
  // "Below".
  Canvas* top = MakeCanvas(10, "Top");
  Canvas* bottom = MakeCanvas(0, "Bottom");
  MakeButton("OnTop", top->transform(), {0, 0}, {100, 100});
  MakeButton("Below", bottom->transform(), {0, 0}, {100, 100});
  Tap(kCentre);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"OnTop"}));
}

struct BlockCase {
  const char* name;
  bool coverRaycastTarget;  // a plain image above the button
  bool groupBlocks;         // the cover sits in a canvas group with this blocksRaycasts
  bool coverActive;
  bool expectClick;
};

TEST_F(EventRoutingTest, ElementsAboveBlockUnlessTheyLetRaysThrough) {
  const BlockCase cases[] = {
      {"opaque cover blocks", true, true, true, false},
      {"cover not a ray target", false, true, true, true},
      {"cover in a non-blocking group", true, false, true, true},
      {"inactive cover", true, true, false, true},
  };
  for (const auto& c : cases) {
    // The list belongs to the fixture and lasts for the whole test, so each case has to empty it.
    clicks_.clear();
    Canvas* canvas = MakeCanvas();
    MakeButton("Button", canvas->transform(), {0, 0}, {100, 100});
    // The group covers the whole screen but has no graphic of its own, so only the cover inside it
    // can stand in the way of the button.
    GameObject* group = MakeBox("Group", canvas->transform(), {0, 0}, {400, 800});
    group->AddComponent<CanvasGroup>()->blocksRaycasts = c.groupBlocks;
    GameObject* cover = MakeBox("Cover", group->transform(), {0, 0}, {300, 300});
    cover->AddComponent<ui::Image>()->raycastTarget = c.coverRaycastTarget;
    cover->SetActive(c.coverActive);
    Tap(kCentre);
    EXPECT_EQ(clicks_.size(), c.expectClick ? 1u : 0u) << c.name;
    // Removed before the next case, so that its button and cover take no part in the next tap.
    Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(EventRoutingTest, ChildGraphicPassesTheClickToItsButton) {
  Canvas* canvas = MakeCanvas();
  Button* b = MakeButton("Button", canvas->transform(), {0, 0}, {100, 100});
  // The icon lies on top and is hit first. It has no click handler, so the click goes up to the
  // parent that has one.
  MakeBox("Icon", b->transform(), {0, 0}, {40, 40})->AddComponent<ui::Image>();
  Tap(kCentre);
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Button"}));
}

TEST_F(EventRoutingTest, ReleaseOutsideOrNotInteractableGivesNoClick) {
  Canvas* canvas = MakeCanvas();
  Button* b = MakeButton("Button", canvas->transform(), {0, 0}, {100, 100});
  Frame(TouchPhase::Began, kCentre);
  EXPECT_TRUE(b->isPressed());
  // MakeButton sets no target graphic, so the button must have found its own image to tint.
  EXPECT_EQ(b->targetGraphic->tint, b->colors.pressedColor);
  // The release is at x 350, while the button ends at x 250.
  Frame(TouchPhase::Ended, kCentre + Vec2(150, 0));
  EXPECT_FALSE(b->isPressed());
  EXPECT_TRUE(clicks_.empty());

  b->SetInteractable(false);
  Tap(kCentre);
  EXPECT_TRUE(clicks_.empty());
  EXPECT_EQ(b->targetGraphic->tint, b->colors.disabledColor);

  b->SetInteractable(true);
  // The button itself is interactable again here, so only the group can be what stops the click.
  b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(kCentre);
  EXPECT_TRUE(clicks_.empty()) << "a canvas group that is not interactable disables the button";
}

TEST_F(EventRoutingTest, SwitchedOffEventSystemRoutesNothingAndLetsGoOfPresses) {
  Canvas* canvas = MakeCanvas();
  Button* b = MakeButton("Button", canvas->transform(), {0, 0}, {100, 100});
  EventSystem* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  Frame(TouchPhase::Began, kCentre);
  ASSERT_TRUE(b->isPressed());
  es->SetEnabled(false);
  // Checked without a step in between: switching the system off has to let go of the press at
  // once, not at the next frame.
  EXPECT_FALSE(b->isPressed());
  Frame(TouchPhase::Ended, kCentre);
  Tap(kCentre);
  EXPECT_TRUE(clicks_.empty());
  es->SetEnabled(true);
  Tap(kCentre);
  // Exactly one click shows that the touches made while the system was off were dropped and not
  // saved up.
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(EventRoutingTest, DragOverAButtonInAScrollViewScrollsWithoutClicking) {
  Canvas* canvas = MakeCanvas();
  GameObject* view = MakeBox("View", canvas->transform(), {0, 0}, {300, 300});
  view->AddComponent<ui::Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = MakeBox("Content", view->transform(), {0, 0}, {300, 900});
  scroll->content = dynamic_cast<RectTransform*>(content->transform());
  // Without inertia the content stops where the finger does, so its offset can be checked as
  // exactly 100. The content is 600 units taller than the view, which leaves room for that move.
  scroll->inertia = false;
  Button* b = MakeButton("Item", content->transform(), {0, 0}, {200, 100});
  // The drag starts on the button, but once it counts as a scroll the button loses its press and
  // gets no click.
  Drag(kCentre, kCentre + Vec2(0, 100));
  EXPECT_TRUE(clicks_.empty());
  EXPECT_FALSE(b->isPressed());
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 100, 1e-3f);
  // A short wobble under the drag threshold still clicks.
  const Vec2 onItem = kCentre + Vec2(0, 100);
  // The item has moved up by 100 with the content, so the press is aimed at its new place.
  Frame(TouchPhase::Began, onItem);
  Frame(TouchPhase::Moved, onItem + Vec2(3, 0));
  Frame(TouchPhase::Ended, onItem + Vec2(3, 0));
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Item"}));
}

TEST_F(EventRoutingTest, MaskCutsPointerHitsToItsRectangle) {
  Canvas* canvas = MakeCanvas();
  GameObject* mask = MakeBox("Mask", canvas->transform(), {0, 0}, {100, 100});
  mask->AddComponent<RectMask2D>();
  MakeButton("Wide", mask->transform(), {0, 0}, {300, 60});
  // The mask spans x 150 to 250 and the button 50 to 350. A tap at x 320 is cut off by the mask,
  // while one at x 220 lies inside both.
  Tap(kCentre + Vec2(120, 0));  // on the button but outside the mask
  EXPECT_TRUE(clicks_.empty());
  Tap(kCentre + Vec2(20, 0));
  EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(EventRoutingTest, TwoFingersPressTwoButtonsIndependently) {
  Canvas* canvas = MakeCanvas();
  MakeButton("Left", canvas->transform(), {-120, 0}, {100, 100});
  MakeButton("Right", canvas->transform(), {120, 0}, {100, 100});
  // Both fingers go down in the same frame, so each press has to be tracked by its own finger
  // number.
  Input::InjectTouch(0, TouchPhase::Began, kCentre + Vec2(-120, 0));
  Input::InjectTouch(1, TouchPhase::Began, kCentre + Vec2(120, 0));
  tw_.Step();
  // The right finger lifts first, so its click is recorded first although it was pressed second.
  Frame(TouchPhase::Ended, kCentre + Vec2(120, 0), 1);
  Frame(TouchPhase::Ended, kCentre + Vec2(-120, 0), 0);
  Idle();
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Right", "Left"}));
}

}  // namespace
