/*
 * Keeps a long list cheap by giving cells just to the rows near the view. ReloadData asks the data
 * source for the row count and heights and stores them as running offsets. Scrolling leads to
 * RefreshVisible, which searches those offsets for the visible range, parks the cells outside it
 * and asks the source for the missing rows. The source normally calls back into GetCellView, which
 * hands out a parked cell before building one. SetDataSource loads nothing by itself, so
 * ReloadData has to follow it.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void RecyclingListView::Awake() {
  EnsureRectTransform(gameObject());
  ScrollRect* sr = GetComponent<ScrollRect>();
  if (!sr) sr = gameObject()->AddComponent<ScrollRect>();
  sr->horizontal = false;
  sr->vertical = true;
  if (!sr->content) {
    GameObject* c = CreateUiObject("Container", transform());
    sr->content = dynamic_cast<RectTransform*>(c->transform());
  }
  RectTransform* content = sr->content.get();
  // Hung from the top edge with the pivot at the top, the content's anchored y equals the distance
  // scrolled down, which ScrollPosition relies on.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  content->SetSizeDelta({0, 0});
  scrollRect_ = sr;
  // The handler captures this, so its id is kept for OnDestroy to remove it before the list goes
  // away.
  scrollHandler_ = sr->onValueChanged.Add([this](Vec2 n) { OnScrolled(n); });
}

void RecyclingListView::OnDestroy() {
  if (ScrollRect* sr = scrollRect_.get()) sr->onValueChanged.Remove(scrollHandler_);
}

void RecyclingListView::SetDataSource(Component* source) {
  if (source && !dynamic_cast<IRecyclingListDataSource*>(source)) {
    Log::Error("RecyclingListView: " + source->TypeName() + " is not a list data source");
    source = nullptr;
  }
  source_ = source;
}

IRecyclingListDataSource* RecyclingListView::Source() const {
  return dynamic_cast<IRecyclingListDataSource*>(source_.get());
}

float RecyclingListView::ViewHeight() const {
  ScrollRect* sr = scrollRect_.get();
  if (!sr) return 0;
  // The same fallback as ScrollRect::View, so both measure one view.
  RectTransform* v = sr->viewport ? sr->viewport.get() : dynamic_cast<RectTransform*>(transform());
  return v ? v->rect().height : 0;
}

float RecyclingListView::ScrollPosition() const {
  ScrollRect* sr = scrollRect_.get();
  return sr && sr->content ? sr->content->anchoredPosition().y : 0;
}

float RecyclingListView::ScrollSize() const {
  return std::max(0.0f, contentHeight_ - ViewHeight());
}

// Writes the content's position directly, without the scroll view's own notification, so the cells
// are refreshed and the event raised here.
void RecyclingListView::SetScrollPosition(float position) {
  ScrollRect* sr = scrollRect_.get();
  if (!sr || !sr->content) return;
  position = std::clamp(position, 0.0f, ScrollSize());
  sr->StopMovement();
  Vec2 p = sr->content->anchoredPosition();
  sr->content->SetAnchoredPosition({p.x, position});
  RefreshVisible(false);
  scrolled.Invoke(sr->normalizedPosition(), position);
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
  // Parking the cells first makes the source fill them again, even for rows that stay in view.
  for (auto& c : active_)
    if (c) Recycle(c.get());
  active_.clear();
  offsets_.clear();
  sizes_.clear();
  start_ = end_ = -1;
  IRecyclingListDataSource* src = Source();
  int count = src ? std::max(0, src->GetNumberOfCells(*this)) : 0;
  // Heights 40 and 60, spacing 10 and paddings of 5 give offsets 5 and 55 and a content height of
  // 120. No spacing follows the last row.
  float y = paddingTop;
  for (int i = 0; i < count; ++i) {
    float s = std::max(0.0f, src->GetCellViewSize(*this, i));
    offsets_.push_back(y);
    sizes_.push_back(s);
    y += s + (i + 1 < count ? spacing : 0);
  }
  contentHeight_ = y + paddingBottom;
  // The content needs its new height before the scroll below, since the normalised position
  // reported there depends on it.
  if (ScrollRect* sr = scrollRect_.get(); sr && sr->content)
    sr->content->SetSizeDelta({sr->content->sizeDelta().x, contentHeight_});
  SetScrollPosition(mathf::Clamp01(scrollPositionFactor) * ScrollSize());
  // SetScrollPosition returns early without a scroll view or content, so the rows are refreshed
  // here too; cells it has already placed are kept.
  RefreshVisible(true);
}

// The returned cell is in neither list; RefreshVisible adds it to active_ once the source passes
// it on. Parked cells match by identifier, so different templates need different identifiers.
RecyclingListCell* RecyclingListView::GetCellView(const std::string& identifier,
                                                  const Template& cellTemplate) {
  for (auto it = parked_.begin(); it != parked_.end(); ++it) {
    RecyclingListCell* cell = it->get();
    if (!cell || cell->cellIdentifier != identifier) continue;
    parked_.erase(it);
    cell->gameObject()->SetActive(true);
    return cell;
  }
  std::erase_if(parked_, [](const Ref<RecyclingListCell>& c) { return !c; });
  ScrollRect* sr = scrollRect_.get();
  Transform* parent = sr && sr->content ? sr->content.get() : transform();
  GameObject* go = cellTemplate ? cellTemplate(parent) : nullptr;
  if (!go) {
    Log::Error("RecyclingListView: the template for '" + identifier + "' built nothing");
    return nullptr;
  }
  if (go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
  EnsureRectTransform(go);
  auto* cell = go->GetComponent<RecyclingListCell>();
  if (!cell) cell = go->AddComponent<RecyclingListCell>();
  cell->cellIdentifier = identifier;
  ++created_;
  return cell;
}

// Leaves active_ alone: callers clear or replace that list themselves.
void RecyclingListView::Recycle(RecyclingListCell* cell) {
  cell->dataIndex = -1;
  cell->gameObject()->SetActive(false);
  parked_.emplace_back(cell);
}

void RecyclingListView::JumpToDataIndex(int dataIndex) {
  // An empty list would give the clamp below an upper bound of -1, under its lower one.
  if (offsets_.empty()) return;
  dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
  SetScrollPosition(offsets_[dataIndex]);
}

void RecyclingListView::RefreshActiveCellViews() {
  for (auto& c : active_)
    if (c) c->RefreshCellView();
}

RecyclingListCell* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
  for (auto& c : active_)
    if (c && c->dataIndex == dataIndex) return c.get();
  return nullptr;
}

void RecyclingListView::OnScrolled(Vec2 normalized) {
  RefreshVisible(false);
  scrolled.Invoke(normalized, ScrollPosition());
}

void RecyclingListView::RefreshVisible(bool force) {
  std::erase_if(active_, [](const Ref<RecyclingListCell>& c) { return !c; });
  IRecyclingListDataSource* src = Source();
  int n = NumberOfCells();
  int first = -1, last = -1;
  if (src && n > 0) {
    float top = ScrollPosition(), bottom = top + ViewHeight();
    // First row whose bottom is below the view's top, last row whose top is above its bottom.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), top);
    // Offsets 0, 50, 100 with heights of 40, top 45 and bottom 105: the search gives row 0, which
    // ends at 40, so first moves on to 1, and last becomes 2. The max covers a top that lies
    // within the top padding.
    first = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
    if (offsets_[first] + sizes_[first] <= top && first + 1 < n) ++first;
    auto jt = std::lower_bound(offsets_.begin(), offsets_.end(), bottom);
    // Keeps last at or above first, so a view of zero height still gets one row.
    last = std::clamp(static_cast<int>(jt - offsets_.begin()) - 1, first, n - 1);
  }
  // Scrolling within the same rows ends here without asking the source for cells.
  if (!force && first == start_ && last == end_) return;
  // Park cells that left the view.
  std::vector<Ref<RecyclingListCell>> keep;
  for (auto& c : active_) {
    if (c->dataIndex >= first && c->dataIndex <= last && first >= 0)
      keep.push_back(c);
    else
      Recycle(c.get());
  }
  active_ = std::move(keep);
  start_ = first;
  end_ = last;
  if (first < 0) return;
  ScrollRect* sr = scrollRect_.get();
  for (int row = first; row <= last; ++row) {
    if (GetCellViewAtDataIndex(row)) continue;
    RecyclingListCell* cell = src->GetCellView(*this, row);
    if (!cell) continue;
    // Set after the source has filled the cell, so while filling, the source must go by its
    // argument; a reused cell still holds -1 then.
    cell->dataIndex = row;
    if (sr && sr->content && cell->transform()->parent() != sr->content.get())
      cell->transform()->SetParent(sr->content.get(), false);
    RectTransform* rt = EnsureRectTransform(cell->gameObject());
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, sizes_[row]});
    // Offsets grow downwards while y grows upwards.
    rt->SetAnchoredPosition({0, -offsets_[row]});
    cell->gameObject()->SetActive(true);
    active_.emplace_back(cell);
  }
}

}  // namespace engine::ui
