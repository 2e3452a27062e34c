/*
 * Scripted touches and wheel steps drive a ScrollRect and a RecyclingListView, and the resulting
 * scroll offsets are compared with worked-out numbers. The shared measure is the content's
 * anchored y: 0 shows the top, and it grows to content height minus view height at the bottom.
 * ScrollListTest builds a bare scroll view; RecyclingListTest derives from it and adds a list fed
 * by NumberedRows, which records the rows it is asked for. A list is given its data source first
 * and then told to reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollListTest : public UiFixture {
 protected:
  // A 300 x 300 view in the middle of the screen with a content of the given height.
  ScrollRect* MakeScroll(float contentHeight) {
    Canvas* canvas = MakeCanvas();
    GameObject* view = MakeBox("View", canvas->transform(), {0, 0}, {300, 300});
    view->AddComponent<ui::Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeBox("Content", view->transform(), {0, 0}, {300, contentHeight});
    auto* rt = dynamic_cast<RectTransform*>(content->transform());
    // The content hangs from the view's top edge and stretches with its width. The size delta's x
    // is then an addition to the parent's width, hence 0, and the anchored y is exactly the
    // distance scrolled.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, contentHeight});
    rt->SetAnchoredPosition({0, 0});
    scroll->content = rt;
    scroll->onValueChanged.Add([this](Vec2 p) { reported_.push_back(p.y); });
    return scroll;
  }
  const Vec2 kCentre{200, 400};
  std::vector<float> reported_;
};

// With 900 units of content in a 300 unit view there are 600 to scroll, so position p puts the
// content at (1 - p) * 600: 0.5 gives 300.
TEST_F(ScrollListTest, NormalisedPositionRunsFromTopOneToBottomZero) {
  ScrollRect* s = MakeScroll(900);
  EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4f);
  s->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(s->content->anchoredPosition().y, 600, 1e-3f);
  s->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(s->content->anchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(s->verticalNormalizedPosition(), 0.5f, 1e-4f);
  ASSERT_FALSE(reported_.empty());
  EXPECT_NEAR(reported_.back(), 0.5f, 1e-4f);
}

struct ClampCase {
  const char* name;
  float contentHeight;
  float dragBy;  // finger movement upwards, pixels
  float expected;
};

TEST_F(ScrollListTest, DraggingIsClampedAtTheEnds) {
  // The expected offset is dragBy clamped to 0..max(0, contentHeight - 300): 1000 becomes 600, and
  // a content of 200 has no range, so a drag of 120 leaves it at 0.
  const ClampCase cases[] = {
      {"inside the range", 900, 200, 200},
      {"past the bottom end", 900, 1000, 600},
      {"past the top end", 900, -150, 0},
      {"content smaller than the view", 200, 120, 0},
  };
  for (const auto& c : cases) {
    ScrollRect* s = MakeScroll(c.contentHeight);
    s->inertia = false;
    Drag(kCentre, kCentre + Vec2(0, c.dragBy), 20);
    EXPECT_NEAR(s->content->anchoredPosition().y, c.expected, 1e-3f) << c.name;
    EXPECT_FALSE(s->isDragging()) << c.name;
    // Each case builds its view at the same spot, so the old canvas has to go or two views would
    // lie under the next drag.
    Object::DestroyImmediate(s->GetComponentInParent<Canvas>()->gameObject());
  }
}

TEST_F(ScrollListTest, MouseWheelOverTheViewScrollsItAndStopsAtTheEnds) {
  ScrollRect* s = MakeScroll(900);
  // The offset moves 50 per step against the sign of the wheel: -2 gives 100, then 1 takes back
  // 50. A further 5 would reach -200 and stops at 0; -100 would reach 5000 and stops at 600.
  s->scrollSensitivity = 50;
  auto wheel = [&](Vec2 at, float steps) {
    Input::InjectMouseMove(at);
    Input::InjectMouseWheel({0, steps});
    Idle();
  };
  wheel(kCentre, -2);  // towards the user: further down the list
  EXPECT_NEAR(s->content->anchoredPosition().y, 100, 1e-3f);
  wheel(kCentre, 1);
  EXPECT_NEAR(s->content->anchoredPosition().y, 50, 1e-3f);
  wheel(kCentre, 5);
  EXPECT_NEAR(s->content->anchoredPosition().y, 0, 1e-3f) << "clamped at the top";
  wheel(kCentre, -100);
  EXPECT_NEAR(s->content->anchoredPosition().y, 600, 1e-3f) << "clamped at the bottom";
  // Three steps up would bring the offset to 450 if they landed on the view.
  wheel({20, 20}, 3);  // outside the view: nothing moves
  EXPECT_NEAR(s->content->anchoredPosition().y, 600, 1e-3f);
}

TEST_F(ScrollListTest, InertiaGlidesOnAfterReleaseAndComesToRest) {
  ScrollRect* s = MakeScroll(5000);
  Drag(kCentre, kCentre + Vec2(0, 120), 4);
  float atRelease = s->content->anchoredPosition().y;
  EXPECT_GT(s->velocity().y, 0);
  Idle(10);
  float later = s->content->anchoredPosition().y;
  EXPECT_GT(later, atRelease + 5);
  Idle(600);
  // The comparison is exact: the speed has to become zero in the end, not merely shrink towards
  // it.
  EXPECT_EQ(s->velocity().y, 0);
  float rest = s->content->anchoredPosition().y;
  Idle(5);
  EXPECT_EQ(s->content->anchoredPosition().y, rest);
  // A press stops the glide at once.
  s->SetVelocity({0, 500});
  Frame(TouchPhase::Began, kCentre);
  EXPECT_EQ(s->velocity().y, 0);
}

// 1,000 rows of 100 units; each cell shows its row number.
class NumberedRows : public Component, public IRecyclingListDataSource {
 public:
  int rows = 1000;
  std::vector<int> bound;
  int GetNumberOfCells(RecyclingListView&) override { return rows; }
  float GetCellViewSize(RecyclingListView&, int) override { return 100; }
  RecyclingListCell* GetCellView(RecyclingListView& list, int row) override {
    RecyclingListCell* cell = list.GetCellView("row", [](Transform* parent) {
      GameObject* go = CreateUiObject("Row", parent);
      go->AddComponent<ui::Image>();
      return go;
    });
    bound.push_back(row);
    return cell;
  }
};

class RecyclingListTest : public ScrollListTest {
 protected:
  RecyclingListView* MakeList(NumberedRows** source) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = MakeBox("List", canvas->transform(), {0, 0}, {300, 450});
    go->AddComponent<ui::Image>();
    auto* list = go->AddComponent<RecyclingListView>();
    *source = GameObject::Create("Source")->AddComponent<NumberedRows>();
    list->SetDataSource(*source);
    list->ReloadData();
    return list;
  }
  // Every live cell is active, shows a row in the visible range and sits where that row goes.
  void ExpectOnlyVisibleCells(RecyclingListView* list) {
    int first = list->StartDataIndex(), last = list->EndDataIndex();
    // At offset 137 the view spans 137..587, so rows 1 to 5 are due: 100 is not past the top, 600
    // reaches the bottom and 5 cells are active. The min below covers a list shorter than the
    // view: three rows end at 300, not 450.
    float top = list->ScrollPosition(), bottom = top + list->ViewHeight();
    EXPECT_LE(first * 100.0f, top);
    EXPECT_GE((last + 1) * 100.0f, std::min(bottom, list->ContentHeight()) - 1e-3f);
    EXPECT_EQ(list->ActiveCellCount(), last - first + 1);
    std::set<int> shown;
    auto* content = list->scrollRect()->content.get();
    for (int i = 0; i < content->childCount(); ++i) {
      auto* cell = content->GetChild(i)->gameObject()->GetComponent<RecyclingListCell>();
      if (!cell || !cell->gameObject()->activeSelf()) continue;
      EXPECT_GE(cell->dataIndex, first);
      EXPECT_LE(cell->dataIndex, last);
      EXPECT_TRUE(shown.insert(cell->dataIndex).second) << "row shown twice";
      auto* rt = dynamic_cast<RectTransform*>(cell->transform());
      EXPECT_NEAR(rt->anchoredPosition().y, -100.0f * cell->dataIndex, 1e-3f);
    }
    // With no repeats and no row outside first..last, a matching count means each row in the range
    // is shown once.
    EXPECT_EQ(static_cast<int>(shown.size()), last - first + 1);
  }
};

TEST_F(RecyclingListTest, ThousandRowsScrolledEndToEndKeepOnlyVisibleCells) {
  NumberedRows* rows = nullptr;
  RecyclingListView* list = MakeList(&rows);
  EXPECT_EQ(list->NumberOfCells(), 1000);
  EXPECT_NEAR(list->ContentHeight(), 100000, 1e-2f);
  EXPECT_EQ(list->StartDataIndex(), 0);
  EXPECT_EQ(list->EndDataIndex(), 4);  // 450 units show rows 0..4
  ExpectOnlyVisibleCells(list);
  // Down to the end in uneven steps, then back up by dragging.
  for (float pos = 0; pos <= list->ScrollSize(); pos += 137) {
    list->SetScrollPosition(pos);
    ExpectOnlyVisibleCells(list);
    // 450 units can touch six rows at once (60..510 touches rows 0 to 5), so a seventh cell would
    // mean one was not reused.
    ASSERT_LE(list->CreatedCellCount(), 6);
  }
  list->SetScrollPosition(list->ScrollSize());
  EXPECT_EQ(list->EndDataIndex(), 999);
  ExpectOnlyVisibleCells(list);
  list->scrollRect()->inertia = false;
  // Moving the finger down 300 scrolls back from 99550 to 99250. The finger leaves the view, whose
  // lower edge is at y 175, yet the whole distance has to count.
  Drag(kCentre, kCentre - Vec2(0, 300), 15);
  EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize() - 300, 1e-2f);
  ExpectOnlyVisibleCells(list);
  EXPECT_LE(list->CreatedCellCount(), 6) << "cells are reused, not made per row";
  EXPECT_GT(rows->bound.size(), 1000u) << "every row was bound on the way";
}

TEST_F(RecyclingListTest, JumpReloadAndScrollEvent) {
  NumberedRows* rows = nullptr;
  RecyclingListView* list = MakeList(&rows);
  std::vector<float> positions;
  list->scrolled.Add([&](Vec2, float pos) { positions.push_back(pos); });
  list->JumpToDataIndex(500);
  EXPECT_NEAR(list->ScrollPosition(), 50000, 1e-2f);
  EXPECT_EQ(list->StartDataIndex(), 500);
  ASSERT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back(), 50000, 1e-2f);
  list->JumpToDataIndex(998);  // cannot put the last rows at the top
  EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 1e-2f);
  list->JumpToDataIndex(-5);
  EXPECT_NEAR(list->ScrollPosition(), 0, 1e-2f);

  rows->rows = 3;
  list->ReloadData();
  EXPECT_EQ(list->NumberOfCells(), 3);
  EXPECT_EQ(list->EndDataIndex(), 2);
  ExpectOnlyVisibleCells(list);
  rows->rows = 0;
  list->ReloadData();
  EXPECT_EQ(list->ActiveCellCount(), 0);
  list->JumpToDataIndex(3);  // nothing to jump to
  EXPECT_EQ(list->ActiveCellCount(), 0);
}

TEST_F(RecyclingListTest, SourceThatIsNotADataSourceIsRefused) {
  vktest::LogCapture log;
  NumberedRows* rows = nullptr;
  RecyclingListView* list = MakeList(&rows);
  // An EventSystem is a component but no data source. After the refusal the earlier source must
  // not linger: the row count drops from 1000 to 0.
  list->SetDataSource(GameObject::Create("Plain")->AddComponent<EventSystem>());
  EXPECT_TRUE(log.Contains("is not a list data source"));
  list->ReloadData();
  EXPECT_EQ(list->NumberOfCells(), 0);
}

}  // namespace
