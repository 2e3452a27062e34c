/*
 * Places a label over its target on each Update, either directly at the target plus an offset, or
 * clamped to the screen through viewport coordinates.
 */
#include "game/ui/HoveringText.h"

#include <algorithm>

#include "engine/core/Transform.h"

using engine::Vec3;

void HoveringText::Start() {
  ownTransform = transform();
  // A camera given through setCamera before Start is kept.
  if (!viewCamera) viewCamera = useMainCamera ? engine::Camera::main() : cameraToUse.get();
  if (viewCamera) cameraTransform = viewCamera->transform();
}

void HoveringText::setTarget(engine::Transform* noteTransform, float noteSizeY) {
  target = noteTransform;
  offset = Vec3(0, noteSizeY + 0.5f, 0);
}

void HoveringText::ShowOver(engine::Camera* camera, engine::Transform* noteTransform,
                            const std::string& text) {
  setCamera(camera);
  setTarget(noteTransform, 0);
  if (guiText) guiText->SetText(text);
}

void HoveringText::Update() {
  if (!target || !ownTransform) return;
  if (!keepOnScreen) {
    ownTransform->SetPosition(target->position() + offset);
    return;
  }
  if (!viewCamera || !cameraTransform) return;
  Vec3 p = cameraTransform->InverseTransformPoint(target->position());
  // Holds the depth at 1 or more, so a target behind the camera still projects to a usable point.
  p.z = std::max(p.z, 1.0f);
  // The offset is added in camera space here, so it follows the camera's tilt, unlike the
  // world-space offset above.
  Vec3 viewport = viewCamera->WorldToViewportPoint(cameraTransform->TransformPoint(p + offset));
  // A margin of 0.05 allows 0.05 to 0.95; above 0.5 the clamp's bounds would cross, which
  // std::clamp does not permit.
  viewport.x = std::clamp(viewport.x, screenMargin, 1 - screenMargin);
  viewport.y = std::clamp(viewport.y, screenMargin, 1 - screenMargin);
  // The clamped point is in viewport units: place the label at its world position.
  ownTransform->SetPosition(viewCamera->ViewportToWorldPoint(viewport));
}
