#pragma once
// A vertical list of many rows over a scroll view that keeps cells only for the rows in
// view: cells that scroll out are parked and handed out again for the rows that scroll in.
// The rows come from a data source component: the row count, each row's height and the cell
// for a row (which it gets from GetCellView, so cells of one kind are reused).
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

class RecyclingListView;

// A cell of the list; subclass it to hold the cell's widgets.
class RecyclingListCell : public Component {
 public:
  std::string cellIdentifier;
  int dataIndex = -1;
  // Called by RefreshActiveCellViews so a cell can redraw its row.
  virtual void RefreshCellView() {}
};

class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetNumberOfCells(RecyclingListView& list) = 0;
  virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
  // Usually list.GetCellView(kind, template) followed by filling the cell for the row.
  virtual RecyclingListCell* GetCellView(RecyclingListView& list, int dataIndex) = 0;
};

class RecyclingListView : public Component {
 public:
  float spacing = 0;
  float paddingTop = 0, paddingBottom = 0;
  // Raised after the list moved: the scroll view's normalised position and the distance of
  // the view's top from the list's top.
  Event<Vec2, float> scrolled;

  void Awake() override;
  void OnDestroy() override;

  // The data source must be a component implementing IRecyclingListDataSource.
  void SetDataSource(Component* source);
  ScrollRect* scrollRect() const { return scrollRect_.get(); }

  // Rebuilds the rows from the data source; keeps the scroll position as a fraction (0 = top).
  void ReloadData(float scrollPositionFactor = 0);
  // A parked cell of that kind, or a new one built from the template under the list.
  RecyclingListCell* GetCellView(const std::string& identifier, const Template& cellTemplate);
  // Puts the row at the top of the view (as far as the list allows), at once.
  void JumpToDataIndex(int dataIndex);
  // Asks every visible cell to redraw.
  void RefreshActiveCellViews();

  int NumberOfCells() const { return static_cast<int>(offsets_.size()); }
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float ScrollSize() const;  // the most the list can scroll
  float ContentHeight() const { return contentHeight_; }
  float ViewHeight() const;
  int StartDataIndex() const { return start_; }
  int EndDataIndex() const { return end_; }
  RecyclingListCell* GetCellViewAtDataIndex(int dataIndex) const;
  int ActiveCellCount() const { return static_cast<int>(active_.size()); }
  int CreatedCellCount() const { return created_; }

 private:
  IRecyclingListDataSource* Source() const;
  void Recycle(RecyclingListCell* cell);
  void RefreshVisible(bool force);
  void OnScrolled(Vec2 normalized);

  Ref<ScrollRect> scrollRect_;
  Ref<Component> source_;
  int scrollHandler_ = 0;
  std::vector<float> offsets_;  // top of each row from the list's top
  std::vector<float> sizes_;
  float contentHeight_ = 0;
  std::vector<Ref<RecyclingListCell>> active_;
  std::vector<Ref<RecyclingListCell>> parked_;
  int start_ = -1, end_ = -1;
  int created_ = 0;
};

}  // namespace engine::ui
