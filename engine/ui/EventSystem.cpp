/*
 * Turns wheel movement and touches into handler calls on UI objects. Every update first refreshes
 * the canvases, then sends the wheel, then walks the touches. A touch gets an entry in pointers_
 * when it begins; Press fills in its targets, MoveOrDrag may turn it into a drag, and Release ends
 * it before the entry is erased.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

EventSystem* EventSystem::current() {
  World* w = World::Current();
  return w ? w->FindObjectOfType<EventSystem>() : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<GameObject*> hits;
  World* w = World::Current();
  if (!w) return hits;
  auto items = CollectDrawItems(*w);
  // Items come in drawing order, so walking backwards meets the topmost first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    RectTransform* rt = it->graphic->rectTransform();
    // Root canvases map their units onto pixels, so a screen point can be tested as a world point.
    if (!rt || !rt->ContainsWorldPoint(screen)) continue;
    hits.push_back(it->graphic->gameObject());
  }
  return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::Update() {
  // Layout must be current before any raycast, or hits would be tested against old rectangles.
  if (World* w = World::Current()) Canvas::UpdateCanvases(*w);
  if (const Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{}) {
    PointerEventData data;
    data.pointerId = -1;
    data.position = Input::mousePosition();
    data.scrollDelta = wheel;
    if (GameObject* target = FindHandlerObject<IScrollHandler>(RaycastTop(data.position)))
      Execute<IScrollHandler>(target, [&](auto* h) { h->OnScroll(data); });
  }
  for (const Touch& t : Input::touches()) {
    auto found = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      // A finger id that begins again while still tracked has its old press let go as canceled, so
      // it gets no click.
      if (found != pointers_.end()) Release(found->second, true);
      PointerEventData data;
      data.pointerId = t.fingerId;
      data.position = data.pressPosition = t.position;
      pointers_[t.fingerId] = data;
      // Press works on the stored entry, not the local copy, so the targets it finds last into
      // later frames.
      Press(pointers_[t.fingerId]);
      continue;
    }
    if (found == pointers_.end()) continue;  // began while routing was off
    PointerEventData& data = found->second;
    data.delta = t.position - data.position;
    data.position = t.position;
    if (t.phase == TouchPhase::Moved) MoveOrDrag(data);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // A flick can end in the same frame it moved. With a drag target, a press at (100, 100)
      // ending at (100, 130) has gone 30 pixels, so it becomes a drag here and does not click.
      if (t.phase == TouchPhase::Ended && data.delta != Vec2{}) MoveOrDrag(data);
      Release(data, t.phase == TouchPhase::Canceled);
      pointers_.erase(t.fingerId);
    }
  }
}

void EventSystem::OnDisable() {
  // The entries move to a local map first, so handlers called by Release do not run while
  // pointers_ is being walked.
  auto pointers = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, data] : pointers) Release(data, true);
}

void EventSystem::Press(PointerEventData& data) {
  GameObject* hit = RaycastTop(data.position);
  data.pointerEnter = hit;
  data.eligibleForClick = true;
  data.dragging = false;
  GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
  if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
  data.pointerPress = press;
  if (press) Execute<IPointerDownHandler>(press, [&](auto* h) { h->OnPointerDown(data); });
  // A press that finds no handler selects null, which takes the focus from an input field.
  SetSelected(press);
  data.pointerDrag = FindHandlerObject<IDragHandler>(hit);
  if (data.pointerDrag)
    Execute<IInitializePotentialDragHandler>(data.pointerDrag,
                                             [&](auto* h) { h->OnInitializePotentialDrag(data); });
}

void EventSystem::MoveOrDrag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.get();
  if (!drag) return;
  if (!data.dragging) {
    // The distance is measured from where the press began, not per frame, so slow movement adds
    // up. Exactly 10 pixels at the default threshold starts the drag.
    if ((data.position - data.pressPosition).Length() < dragThreshold) return;
    Execute<IBeginDragHandler>(drag, [&](auto* h) { h->OnBeginDrag(data); });
    data.dragging = true;
    // A drag takes the press away from a button under it: no click at the release.
    if (GameObject* press = data.pointerPress.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](auto* h) { h->OnPointerUp(data); });
      data.pointerPress = nullptr;
    }
    // This also covers an object that takes both press and drag: it keeps its press and gets
    // pointer up at the release, but no click.
    data.eligibleForClick = false;
  }
  Execute<IDragHandler>(drag, [&](auto* h) { h->OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
  GameObject* press = data.pointerPress.get();
  if (press) Execute<IPointerUpHandler>(press, [&](auto* h) { h->OnPointerUp(data); });
  if (press && !canceled && data.eligibleForClick) {
    // The ray is cast again at the release point, so sliding off the pressed object before letting
    // go cancels the click.
    GameObject* over = FindHandlerObject<IPointerClickHandler>(RaycastTop(data.position));
    if (over == press)
      Execute<IPointerClickHandler>(press, [&](auto* h) { h->OnPointerClick(data); });
  }
  // A press that never passed the threshold had no begin, so it gets no end either.
  if (data.dragging && data.pointerDrag)
    Execute<IEndDragHandler>(data.pointerDrag.get(), [&](auto* h) { h->OnEndDrag(data); });
  data.dragging = false;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
}

}  // namespace engine::ui
