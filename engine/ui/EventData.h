#pragma once
// Pointer events the event system sends, and the handler interfaces a component implements
// to receive them. A handler is looked up from the touched element up through its parents.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;                 // screen pixels from the bottom-left
  Vec2 delta;                    // since the previous frame
  Vec2 pressPosition;            // where the press began
  Ref<GameObject> pointerEnter;  // element under the pointer at the press
  Ref<GameObject> pointerPress;  // object that received the press
  Ref<GameObject> pointerDrag;   // object that receives drags
  bool dragging = false;
  bool eligibleForClick = false;
  double clickTime = 0;
  Vec2 scrollDelta;  // wheel movement, for scroll events
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent on press to the object that would receive a drag (scroll views stop their glide).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Sent to the element under the mouse (or its nearest parent that takes it) when the wheel
// turns.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine::ui
