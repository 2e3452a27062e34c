#pragma once
// Routes touches (the mouse is touch 0) to the UI: each press goes to the topmost element
// that catches rays, and the handlers found from there up through its parents get pointer
// down, up, click (release over the same handler, not after a drag) and drag events.
// Switching the component off stops all routing (the touch guard does that); presses in
// progress are let go without a click.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  // Pixels a press must move before it becomes a drag.
  float dragThreshold = 10;

  // The first event system of the current world (enabled or not); null when none.
  static EventSystem* current();

  // Topmost element under a screen point (pixels from the bottom-left), or null.
  GameObject* RaycastTop(Vec2 screen) const;
  // Every element under the point, topmost first.
  std::vector<GameObject*> RaycastAll(Vec2 screen) const;

  // The object the last press went to (an input field keeps focus while it is selected).
  GameObject* currentSelected() const { return selected_.get(); }
  void SetSelected(GameObject* go) { selected_ = go; }

  int ExecutionOrder() const override { return -1000; }
  void Update() override;
  void OnDisable() override;

 private:
  void Press(PointerEventData& data);
  void MoveOrDrag(PointerEventData& data);
  void Release(PointerEventData& data, bool canceled);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
};

// First object from `go` up through its parents with an enabled component of type T.
template <typename T>
GameObject* FindHandlerObject(GameObject* go) {
  for (GameObject* g = go; g; g = g->parent()) {
    for (auto& c : g->components())
      if (c->enabled() && c->IsAlive() && dynamic_cast<T*>(c.get())) return g;
  }
  return nullptr;
}

// Calls fn on every enabled component of type T on `go`; false when there was none.
template <typename T, typename Fn>
bool Execute(GameObject* go, Fn&& fn) {
  if (!go || !go->IsAlive() || !go->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (c->enabled() && c->IsAlive() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get()) fn(dynamic_cast<T*>(c));
  return !targets.empty();
}

}  // namespace engine::ui
