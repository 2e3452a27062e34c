#pragma once
// Orthographic 2D camera. Screen points are pixels from the bottom-left; viewport points run
// 0..1 across the camera's view; z in both is the distance in front of the camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor = Color::FromBytes(49, 77, 121);
  bool clearToBackground = true;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  static Camera* MainIn(World& world);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // The world rectangle the camera sees.
  Rect WorldRect() const;
};

}  // namespace engine
