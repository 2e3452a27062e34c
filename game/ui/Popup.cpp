/*
 * Shows and hides a panel by sending it to one of two marker positions and remembering which way
 * it went last. Both markers are optional: without one the panel stays where it is and only the
 * shown flag changes. Hiding never deactivates the panel's object, while showing activates it if
 * needed.
 */
#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"

void Popup::Start() {
  init();
  if (!popup) popup = gameObject();
}

void Popup::init() {
  popupRect = dynamic_cast<engine::RectTransform*>(transform());
  isShown_ = false;
}

// Looked up on demand as well as in init(), so a show or hide that comes before Start still finds
// the rect.
engine::RectTransform* Popup::Rect() {
  if (!popupRect) popupRect = dynamic_cast<engine::RectTransform*>(transform());
  return popupRect.get();
}

void Popup::showPopup() {
  // Shown before its start (or with no panel set), the component's own object is the panel.
  engine::GameObject* target = popup ? popup.get() : gameObject();
  if (!target->activeSelf()) target->SetActive(true);
  if (engine::RectTransform* rt = Rect(); rt && showPos)
    rt->SetAnchoredPosition(showPos->anchoredPosition());
  isShown_ = true;
}

void Popup::hidePopup() {
  if (engine::RectTransform* rt = Rect(); rt && hidePos)
    rt->SetAnchoredPosition(hidePos->anchoredPosition());
  isShown_ = false;
}

void Popup::ReShow() {
  StartRoutine(ReShowRoutine());
}

// isShow() reads false during the 0.2 seconds between the two moves.
engine::Routine Popup::ReShowRoutine() {
  hidePopup();
  co_await engine::WaitForSeconds(0.2f);
  showPopup();
}

void Popup::MoveGuiElement(engine::Vec2 position) {
  if (engine::RectTransform* rt = Rect()) {
    rt->SetAnchoredPosition(position);
    // Read back after the anchored move, so x and y keep the new place and only the depth is reset
    // to 0.
    engine::Vec3 p = rt->localPosition();
    rt->SetLocalPosition({p.x, p.y, 0});
  }
}
