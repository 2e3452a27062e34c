/*
 * Moves a content rectangle behind a view by dragging, wheel and inertia. These three go through
 * SetContentAnchoredPosition, which holds locked axes still, clamps the move and reports a changed
 * position through onValueChanged. The normalised setters write the position without clamping but
 * report it the same way. LateUpdate samples the speed during a drag and uses it for the glide
 * after release. Bounds and pointer positions are compared in the view's local space.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void ScrollRect::Awake() {
  EnsureRectTransform(gameObject());
}

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inside out so the first corner sets both ends. Taking the extremes of four corners
  // gives an upright box for rotated content too.
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& w : corners) {
    Vec3 l = v->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
    b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
  }
  // A content smaller than the view is treated as view-sized around its pivot.
  Bounds view = ViewBounds();
  Vec2 size = b.size(), center = (b.min + b.max) * 0.5f, pivot = c->pivot();
  Vec2 excess = view.size() - size;
  // View height 300, content 100, pivot at the top: the box grows by 200 downwards and its top
  // edge stays. Content that fits therefore rests against the side its pivot names.
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = view.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = view.size().y;
  }
  return {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes a gap between content and view after a move by delta. View 0
// to 100, content 0 to 250, moved by +20: the left edge would sit at 20, so the offset is -20. The
// 0.001 margin ignores rounding noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), cb = ContentBounds();
  cb.min += delta;
  cb.max += delta;
  if (horizontal) {
    float maxOffset = view.max.x - cb.max.x, minOffset = view.min.x - cb.min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float maxOffset = view.max.y - cb.max.y, minOffset = view.min.y - cb.min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

Vec2 ScrollRect::Clamp(Vec2 anchored) const {
  if (!content) return anchored;
  // The bounds belong to the current position, so the wanted one is tested as a difference from
  // it. Nothing is moved here.
  Vec2 delta = anchored - content->anchoredPosition();
  return anchored + CalculateOffset(delta);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  if (!content) return;
  Vec2 now = content->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  content->SetAnchoredPosition(Clamp(p));
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  if (!content) return;
  Vec2 p = content->anchoredPosition();
  // The flag lets the first report through even if the position equals the initial lastReported_.
  // Recording before the call stops a handler that leaves the position unchanged from looping.
  if (reported_ && p == lastReported_) return;
  reported_ = true;
  lastReported_ = p;
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds view = ViewBounds(), cb = ContentBounds();
  auto axis = [](float vmin, float vsize, float cmin, float csize) {
    // Content that fits has nothing to scroll, and dividing by the difference could mean dividing
    // by zero. Otherwise view height 300, content 1000 and a content bottom 700 below the view's
    // gives 1, the top of the content.
    if (csize <= vsize + 0.001f) return vmin > cmin + 0.001f ? 1.0f : 0.0f;
    return (vmin - cmin) / (csize - vsize);
  };
  return {axis(view.min.x, view.size().x, cb.min.x, cb.size().x),
          axis(view.min.y, view.size().y, cb.min.y, cb.size().y)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  if (!content) return;
  Bounds view = ViewBounds(), cb = ContentBounds();
  float hidden = cb.size().y - view.size().y;
  // Inverts normalizedPosition: with 700 hidden, 1 puts the content's bottom 700 below the view's,
  // and 0 lines the two up.
  float targetMin = view.min.y - v * hidden;
  Vec2 p = content->anchoredPosition();
  p.y += targetMin - cb.min.y;
  content->SetAnchoredPosition(p);
  NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  if (!content) return;
  Bounds view = ViewBounds(), cb = ContentBounds();
  float hidden = cb.size().x - view.size().x;
  float targetMin = view.min.x - v * hidden;
  Vec2 p = content->anchoredPosition();
  p.x += targetMin - cb.min.x;
  content->SetAnchoredPosition(p);
  NotifyIfMoved();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content || !View()) return;
  dragging_ = true;
  // From the press, so the content keeps under the finger across the drag threshold.
  pointerStart_ = View()->InverseTransformPoint(data.pressPosition).xy();
  contentStart_ = content->anchoredPosition();
  prevPosition_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content || !View()) return;
  Vec2 local = View()->InverseTransformPoint(data.position).xy();
  // Measured from the start of the drag, not step by step, so a pointer that overshoots the edge
  // must come back the same distance before the content follows.
  SetContentAnchoredPosition(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // The velocity is kept, and LateUpdate carries the glide on from it.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!content || dragging_) return;
  velocity_ = {};
  // Turning the wheel towards the user shows what is further down: the content moves up.
  Vec2 delta = data.scrollDelta;
  // A list that scrolls just vertically also follows a sideways wheel.
  if (vertical && !horizontal && delta.y == 0) delta.y = -delta.x;
  Vec2 p = content->anchoredPosition();
  p.x -= delta.x * scrollSensitivity;
  p.y -= delta.y * scrollSensitivity;
  SetContentAnchoredPosition(p);
}

void ScrollRect::OnDisable() {
  // Otherwise a drag cut off by disabling would still block the wheel and the glide later.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 pos = content->anchoredPosition();
  if (dragging_) {
    if (dt > 0 && inertia) {
      Vec2 now = (pos - prevPosition_) / dt;
      // Smooths the speed: a frame of 0.02 s takes over a fifth of the new value, and one of 0.1 s
      // or longer all of it.
      velocity_ = Vec2::Lerp(velocity_, now, std::min(dt * 10, 1.0f));
    }
  } else if (dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
    if (!inertia) {
      velocity_ = {};
    } else {
      // The power makes the slowdown independent of the frame rate: a rate of 0.1 leaves a tenth
      // of the speed after one second, in one step or many. Speeds below 1 are cut to zero so that
      // the glide ends.
      velocity_ = velocity_ * std::pow(decelerationRate, dt);
      if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
      if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
      Vec2 target = pos + velocity_ * dt;
      Vec2 clamped = Clamp(target);
      // Exact comparison works because Clamp adds zero when no correction is needed; an axis that
      // hit its edge stops while the other glides on.
      if (clamped.x != target.x) velocity_.x = 0;
      if (clamped.y != target.y) velocity_.y = 0;
      SetContentAnchoredPosition(target);
    }
  }
  // Stored after the glide, so the next frame's speed covers just the movement since then.
  prevPosition_ = content->anchoredPosition();
}

}  // namespace engine::ui
