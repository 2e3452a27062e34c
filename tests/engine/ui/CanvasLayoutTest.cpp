/*
 * Checks how canvases, layout groups and fitters turn their settings into rectangles, against
 * numbers worked out by hand. The scaler cases call ComputeScale on bare components; the others
 * build a small object tree on the UiFixture, run a canvas update and read the resulting
 * RectTransforms. Groups and fitters take effect in that update, so a test that changes one must
 * update again before it measures. Text can be asked for its preferred size without an update.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The expected scales follow from a reference screen of 640 x 1137.7778, the first row's size. A
// match of 0 looks at the width alone (1080 / 640 = 1.6875) and a match of 1 at the height alone
// (2048 / 1137.7778 = 1.8).
struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST(CanvasScalerTest, ScaleBlendsWidthAndHeightInLogSpace) {
  // The fourth row is the one that tells a log blend from a plain average: the width ratio is 320
  // / 640 = 0.5 and the height ratio is 2, which meet at 2^(-0.5 + 0.5) = 1. Their arithmetic mean
  // would be 1.25.
  const ScaleCase cases[] = {
      {{640, 1137.7778f}, 0, 1},    {{1280, 1137.7778f}, 0, 2}, {{1280, 1137.7778f}, 1, 1},
      {{320, 2275.5556f}, 0.5f, 1}, {{1080, 1920}, 0, 1.6875f}, {{1536, 2048}, 1, 1.8f},
  };
  for (const auto& c : cases) {
    CanvasScaler s;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ComputeScale(c.screen), c.scale, 1e-3f) << c.screen.x << "x" << c.screen.y;
  }
  // In this mode the screen plays no part: 100 x 100 still gives the factor that was set.
  CanvasScaler fixed;
  fixed.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  fixed.scaleFactor = 3;
  EXPECT_FLOAT_EQ(fixed.ComputeScale({100, 100}), 3);
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ComputeScale({0, 0}), 1) << "no screen yet must not give a zero scale";
}

class CanvasLayoutTest : public UiFixture {};

TEST_F(CanvasLayoutTest, RootCanvasCoversTheScreenInCanvasUnits) {
  Screen::SetSize(1080, 1920);
  Canvas* c = MakeCanvas();
  c->gameObject()->AddComponent<CanvasScaler>();
  // The screen has the same shape as the reference, so width and height give the same scale,
  // 1.6875, whatever the match. The root's rectangle is the screen divided by it: 1080 / 1.6875 =
  // 640.
  c->UpdateRoot();
  auto* rt = dynamic_cast<RectTransform*>(c->transform());
  EXPECT_NEAR(rt->rect().width, 640, 1e-2f);
  EXPECT_NEAR(rt->rect().height, 1920 / 1.6875f, 1e-2f);
  // A stretched child's world corners are the screen's pixel corners.
  GameObject* child = CreateUiObject("Full", c->transform());
  dynamic_cast<RectTransform*>(child->transform())->StretchToParent();
  Rect world = WorldRectOf(dynamic_cast<RectTransform*>(child->transform()));
  EXPECT_NEAR(world.x, 0, 1e-2f);
  EXPECT_NEAR(world.y, 0, 1e-2f);
  EXPECT_NEAR(world.width, 1080, 1e-1f);
  EXPECT_NEAR(world.height, 1920, 1e-1f);
}

TEST_F(CanvasLayoutTest, NestedCanvasIsNotRefitted) {
  Canvas* root = MakeCanvas();
  GameObject* inner = MakeBox("Inner", root->transform(), {10, 20}, {50, 60});
  inner->AddComponent<Canvas>();
  // The update must fit the root alone. A nested canvas treated as a root would lose its 50 x 60
  // size and show up in RootCanvases as a second entry.
  Canvas::UpdateCanvases(tw_.world());
  auto* rt = dynamic_cast<RectTransform*>(inner->transform());
  EXPECT_EQ(rt->sizeDelta(), Vec2(50, 60));
  EXPECT_EQ(Canvas::RootCanvases(tw_.world()).size(), 1u);
}

TEST_F(CanvasLayoutTest, RootCanvasesSortBySortingOrderThenCreation) {
  Canvas* a = MakeCanvas(5, "A");
  Canvas* b = MakeCanvas(-1, "B");
  Canvas* c = MakeCanvas(5, "C");
  // B comes first with -1 although it was made second; A and C tie at 5, so the order of creation
  // decides.
  auto order = Canvas::RootCanvases(tw_.world());
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], b);
  EXPECT_EQ(order[1], a);
  EXPECT_EQ(order[2], c);
}

struct VerticalCase {
  const char* name;
  TextAnchor align;
  bool controlHeight, expandHeight;
  // Expected top edge (from the group's top) and height of the two children.
  float top0, h0, top1, h1;
};

// With sizes kept, the children take 40 + 5 + 60 = 105 of the 270 units inside the padding. Lower
// alignment starts at 300 - 20 - 105 = 175, middle alignment at 10 + (270 - 105) / 2 = 92.5, and
// the second child follows 40 + 5 further down.
TEST_F(CanvasLayoutTest, VerticalGroupPlacesChildrenTopDown) {
  // Group 200 x 300, padding top 10 / bottom 20, spacing 5; children 40 and 60 high (preferred
  // 50 and 70 through layout elements).
  const VerticalCase cases[] = {
      {"upper, sizes kept", TextAnchor::UpperLeft, false, false, 10, 40, 55, 60},
      {"lower, sizes kept", TextAnchor::LowerLeft, false, false, 175, 40, 220, 60},
      {"middle, sizes kept", TextAnchor::MiddleCenter, false, false, 92.5f, 40, 137.5f, 60},
      {"controlled", TextAnchor::UpperLeft, true, false, 10, 50, 65, 70},
      {"controlled and expanded", TextAnchor::UpperLeft, true, true, 10, 122.5f, 137.5f, 142.5f},
  };
  for (const auto& c : cases) {
    Canvas* canvas = MakeCanvas();
    GameObject* groupGo = MakeBox("Group", canvas->transform(), {0, 0}, {200, 300});
    auto* group = groupGo->AddComponent<VerticalLayoutGroup>();
    // The padding order is left, right, top, bottom.
    group->padding = {0, 0, 10, 20};
    group->spacing = 5;
    group->childAlignment = c.align;
    group->childControlHeight = c.controlHeight;
    // Expanding shares out what the preferred heights leave: 270 - (50 + 5 + 70) = 145, so 72.5
    // for each child. That makes 122.5 and 142.5, and the second top is 10 + 122.5 + 5 = 137.5.
    group->childForceExpandHeight = c.expandHeight;
    GameObject* a = MakeBox("A", groupGo->transform(), {0, 0}, {100, 40});
    GameObject* b = MakeBox("B", groupGo->transform(), {0, 0}, {100, 60});
    a->AddComponent<LayoutElement>()->preferredHeight = 50;
    b->AddComponent<LayoutElement>()->preferredHeight = 70;
    // Neither this child nor the hidden one may use up height or spacing. If the hidden one
    // counted, its 999 units would upset the lower and middle cases.
    GameObject* ignored = MakeBox("Ignored", groupGo->transform(), {0, 0}, {10, 10});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* hidden = MakeBox("Hidden", groupGo->transform(), {0, 0}, {10, 999});
    hidden->SetActive(false);
    Canvas::UpdateCanvases(tw_.world());

    // World y grows upwards, so the distance from the top is the group's yMax minus the child's.
    auto topOf = [&](GameObject* go) {
      Rect g = WorldRectOf(dynamic_cast<RectTransform*>(groupGo->transform()));
      Rect r = WorldRectOf(dynamic_cast<RectTransform*>(go->transform()));
      return g.yMax() - r.yMax();
    };
    auto heightOf = [](GameObject* go) {
      return dynamic_cast<RectTransform*>(go->transform())->rect().height;
    };
    EXPECT_NEAR(topOf(a), c.top0, 1e-3f) << c.name;
    EXPECT_NEAR(heightOf(a), c.h0, 1e-3f) << c.name;
    EXPECT_NEAR(topOf(b), c.top1, 1e-3f) << c.name;
    EXPECT_NEAR(heightOf(b), c.h1, 1e-3f) << c.name;
    EXPECT_EQ(dynamic_cast<RectTransform*>(ignored->transform())->anchoredPosition(), Vec2(0, 0))
        << c.name;
    // Destroyed at once, so the next pass does not lay out this canvas as well.
    Object::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(CanvasLayoutTest, HorizontalGroupSharesLeftoverByFlexibleWeight) {
  Canvas* canvas = MakeCanvas();
  GameObject* groupGo = MakeBox("Row", canvas->transform(), {0, 0}, {300, 50});
  auto* group = groupGo->AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 0, 0};
  group->childControlWidth = true;
  group->childControlHeight = true;
  GameObject* fixed = MakeBox("Fixed", groupGo->transform(), {0, 0}, {1, 1});
  fixed->AddComponent<LayoutElement>()->preferredWidth = 80;
  GameObject* one = MakeBox("One", groupGo->transform(), {0, 0}, {1, 1});
  one->AddComponent<LayoutElement>()->flexibleWidth = 1;
  GameObject* three = MakeBox("Three", groupGo->transform(), {0, 0}, {1, 1});
  three->AddComponent<LayoutElement>()->flexibleWidth = 3;
  Canvas::UpdateCanvases(tw_.world());
  auto width = [](GameObject* go) {
    return dynamic_cast<RectTransform*>(go->transform())->rect().width;
  };
  EXPECT_NEAR(width(fixed), 80, 1e-3f);
  EXPECT_NEAR(width(one), 50, 1e-3f);  // 200 left over, split 1 : 3
  EXPECT_NEAR(width(three), 150, 1e-3f);
  Rect row = WorldRectOf(dynamic_cast<RectTransform*>(groupGo->transform()));
  EXPECT_NEAR(WorldRectOf(dynamic_cast<RectTransform*>(three->transform())).xMax(), row.xMax() - 10,
              1e-3f);
  // Axis 0 is the width. The flexible children add nothing to the preferred size, since weights
  // only share out space that is left over.
  EXPECT_NEAR(group->PreferredSize(0), 10 + 80 + 0 + 0 + 10, 1e-3f);
}

TEST_F(CanvasLayoutTest, TextPreferredSizeGrowsWithTextAndWraps) {
  Canvas* canvas = MakeCanvas();
  GameObject* go = MakeBox("Label", canvas->transform(), {0, 0}, {120, 40});
  auto* text = go->AddComponent<Text>();
  text->fontSize = 24;
  text->SetText("Hi");
  Vec2 small = text->preferredSize();
  text->SetText("Hello there, a longer line of text");
  Vec2 longer = text->preferredSize();
  EXPECT_GT(small.x, 0);
  EXPECT_GT(longer.x, small.x * 3);
  EXPECT_GT(longer.y, small.y * 1.5f) << "wrapped at 120 units it takes several lines";
  text->wrap = false;
  // Without wrapping the long text is one line again, as high as "Hi". The tolerance is a whole
  // unit because two different strings are compared.
  EXPECT_NEAR(text->preferredSize().y, small.y, 1);
  // A fitter sizes the label to its text.
  auto* fitter = go->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Canvas::UpdateCanvases(tw_.world());
  EXPECT_NEAR(text->rectTransform()->rect().width, text->preferredSize().x, 1e-3f);
  // Wrapping is still off here, so the fitted height is that of a single line.
  EXPECT_NEAR(text->rectTransform()->rect().height, small.y, 1);
  // The fitter is switched off first so that the group alone sets the label's height in the next
  // update.
  fitter->SetEnabled(false);
  // A label inside a controlling group takes its measured height.
  auto* group = canvas->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->childControlHeight = true;
  Canvas::UpdateCanvases(tw_.world());
  EXPECT_NEAR(text->rectTransform()->rect().height, text->preferredSize().y, 1e-3f);
}

}  // namespace
