/*
 * Combines the own switch, the canvas groups above and a pressed flag into one of three tints on
 * the target graphic. Each state change here ends in UpdateTint, and the Update in the header
 * repeats it, so a group switched off higher up shows without any call from that group.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Selectable::Awake() {
  EnsureRectTransform(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTint();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Drops a press in progress, so switching on again starts with the normal colour.
  if (!on) pressed_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (auto* group = g->GetComponent<CanvasGroup>();
        group && group->enabled() && !group->interactable)
      return false;
  return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable())
    g->tint = colors.disabledColor;
  else
    g->tint = pressed_ ? colors.pressedColor : colors.normalColor;
}

}  // namespace engine::ui
