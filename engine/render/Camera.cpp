/*
 * Picks the camera in use and converts points between world, screen and viewport space. Each
 * conversion is a scale and an offset from the camera's position, with no rotation, and the
 * viewport ones are built on the screen ones. The results depend on the current Screen size, so a
 * stored screen point goes stale when that changes.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::Current();
  return w ? MainIn(*w) : nullptr;
}

Camera* Camera::MainIn(World& world) {
  Camera* first = nullptr;
  for (Camera* c : world.FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}
float Camera::aspect() const {
  // Without the casts an 800x1000 screen would divide as integers and give 0 instead of 0.8.
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}
float Camera::pixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or flipping the picture. Size 5
  // on 1000 pixels of height gives 100 pixels per unit.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(pixelHeight()) / (2 * size);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 cam = transform()->position();
  const float k = pixelsPerUnit();
  // Half the screen moves the origin from the centre to the bottom-left: at 100 pixels per unit on
  // 800x1000, a point one unit right of the camera lands at (500, 500).
  return {(world.x - cam.x) * k + pixelWidth() * 0.5f, (world.y - cam.y) * k + pixelHeight() * 0.5f,
          world.z - cam.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 cam = transform()->position();
  const float k = pixelsPerUnit();
  return {(screen.x - pixelWidth() * 0.5f) / k + cam.x,
          (screen.y - pixelHeight() * 0.5f) / k + cam.y, screen.z + cam.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::WorldRect() const {
  const Vec3 cam = transform()->position();
  const float h = orthographicSize * 2;
  const float w = h * aspect();
  return Rect(cam.x - w / 2, cam.y - h / 2, w, h);
}

}  // namespace engine
