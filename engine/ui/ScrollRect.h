#pragma once
// Scrolls a content rectangle inside a viewport by dragging, with a glide after the release
// (inertia) and clamping at the content's edges. Positions are reported normalised: x 0 at
// the left end, y 0 at the bottom end and 1 at the top.
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 60;     // units the content moves for one wheel step
  Event<Vec2> onValueChanged;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  // Moves the content (anchored position), clamped, and reports the change.
  void SetContentAnchoredPosition(Vec2 p);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in viewport space, grown to the view when smaller
  // How far the content must move to sit inside the rules after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  Vec2 Clamp(Vec2 anchored) const;
  void NotifyIfMoved();

  bool dragging_ = false;
  Vec2 velocity_;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  Vec2 lastReported_;
  bool reported_ = false;
};

}  // namespace engine::ui
