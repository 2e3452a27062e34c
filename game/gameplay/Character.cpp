/*
 * Turns lane numbers and misses into animator triggers and body tint for a singer, and answers
 * where the figure stands. Lane trigger names are a prefix and a number, and each is looked up
 * first, so an animator without it simply does not react. Awake finds the renderer that the tint,
 * bounds and sorting methods share; without one they do nothing or fall back to the transform or
 * an empty value.
 */
#include "game/gameplay/Character.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"

void Character::Awake() {
  bodyRenderer = GetComponent<engine::SpriteRenderer>();
  if (!bodyRenderer) bodyRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
  if (bodyRenderer) {
    normalColour = bodyRenderer->color;
    bodyRenderer->SetEnabled(GameConstants::characterRendererOn > 0);
  }
  MeasureFigure();
}

// Mirrors the outer lanes, 0 with 3 and 4 with 7; the others stay.
int Character::MapLane(int lane) const {
  if (!swapLanes) return lane;
  switch (lane) {
    case 0:
      return 3;
    case 3:
      return 0;
    case 4:
      return 7;
    case 7:
      return 4;
    default:
      return lane;
  }
}

bool Character::Has(const std::string& name) const {
  return animator && animator->HasParameter(name);
}

// Lanes from 4 up can fall back to the matching lane below 4 when their own trigger is absent: 6
// tries 2. The unmapped lane is passed on, because the inner call maps it again.
void Character::FireLane(const std::string& prefix, int lane, bool fallback) {
  const std::string name = prefix + std::to_string(MapLane(lane));
  if (Has(name)) {
    animator->SetTrigger(name);
    return;
  }
  if (fallback && lane >= 4) FireLane(prefix, lane & 3, fallback);
}

// A start or end trigger not yet consumed could otherwise fire after the newer one.
void Character::ResetLongTriggers() {
  if (!animator) return;
  for (int i = 0; i < 8; ++i) {
    for (const char* prefix : {"SingLongStart", "SingLongEnd"}) {
      const std::string name = prefix + std::to_string(i);
      if (Has(name)) animator->ResetTrigger(name);
    }
  }
}

void Character::SetTint(engine::Color c) {
  if (bodyRenderer) bodyRenderer->color = c;
}

void Character::Sing(int lane) {
  FireLane("Sing", lane, true);
  SetTint(normalColour);
}

void Character::SingLongStart(int lane) {
  ResetLongTriggers();
  FireLane("SingLongStart", lane, true);
  SetTint(normalColour);
}

void Character::SingLongEnd(int lane) {
  ResetLongTriggers();
  FireLane("SingLongEnd", lane, true);
}

// No fallback here: a lane without its own trigger only changes the tint, which Sing,
// SingLongStart and Idle take back.
void Character::MissNote(int lane) {
  FireLane("MissNote", lane, false);
  SetTint(colorChangeWhenMiss);
}

void Character::Idle(int bpm) {
  if (Has("Idle")) animator->SetTrigger("Idle");
  // Speeds are worked out again only when the tempo changes. With a 1 s clip, a scale of 1 and 120
  // bpm, the beat is 0.5 s and the idle speed 2.
  if (bpm > 0 && static_cast<float>(bpm) != lastBpm) {
    const float beat = 60.0f / static_cast<float>(bpm);
    idleSpeed = (idleClip ? idleClip->length : 1.0f) * idleSpeedScale / beat;
    if (Has("IdleSpeed")) animator->SetFloat("IdleSpeed", idleSpeed);
    for (int i = 0; i < 8; ++i) {
      const std::string name = "SingLongSpeed" + std::to_string(i);
      if (Has(name) && i < static_cast<int>(singLongClip.size()) && singLongClip[i])
        animator->SetFloat(name, singLongClip[i]->length / beat);
    }
    lastBpm = static_cast<float>(bpm);
  }
  SetTint(normalColour);
}

engine::Vec3 Character::GetCenterPosition() const {
  if (bodyRenderer) {
    engine::Rect b = bodyRenderer->bounds();
    if (b.width > 0 || b.height > 0) return {b.x + b.width * 0.5f, b.y + b.height * 0.5f, 0};
  }
  return transform()->position();
}

engine::Vec3 Character::GetLeftPosition() const {
  return GetCenterPosition() - engine::Vec3{offsetShowCam, 0, 0};
}

engine::Vec3 Character::GetRightPosition() const {
  return GetCenterPosition() + engine::Vec3{offsetShowCam, 0, 0};
}

engine::Vec3 Character::GetBottomPosition() const {
  engine::Vec3 c = GetCenterPosition();
  if (bodyRenderer) c.y -= bodyRenderer->bounds().height * 0.5f;
  return c;
}

engine::Rect Character::GetFigureBounds() const {
  if (!bodyRenderer) return {};
  const engine::Rect b = bodyRenderer->bounds();
  engine::Rect f = figureShare_;
  // A flipped picture mirrors the share: x 0.1 with width 0.6 becomes 0.3.
  if (bodyRenderer->flipX) f.x = 1 - f.x - f.width;
  return {b.x + b.width * f.x, b.y + b.height * f.y, b.width * f.width, b.height * f.height};
}

void Character::MeasureFigure() {
  // The whole picture counts as the figure when nothing can be measured.
  figureShare_ = {0, 0, 1, 1};
  const engine::Sprite* sprite = bodyRenderer ? bodyRenderer->sprite.get() : nullptr;
  if (!sprite || !sprite->texture) return;
  // Read while the stage is built; a picture a renderer already holds drops its copy again.
  const bool held = sprite->texture->drawn();
  if (auto share = sprite->OpaqueShare()) figureShare_ = *share;
  if (held) sprite->texture->ReleasePixels();
}

engine::Vec3 Character::GetFootPosition() const {
  return footTranform ? footTranform->position() : transform()->position();
}

void Character::SetPosition(engine::Vec3 point) {
  const engine::Vec3 current = transform()->position();
  // Puts the foot, not the origin, on `point`: with the foot 2 below the origin, a point at y 0
  // sets the origin to y 2.
  transform()->SetPosition(point - (GetFootPosition() - current));
}

engine::Vec3 Character::GetFocusScale() const {
  const float s = focusCameraTranform ? focusScale : 1.0f;
  return {s, s, s};
}

int Character::GetSortingOrder() const {
  return bodyRenderer ? bodyRenderer->sortingOrder : 0;
}

void Character::SetSortingOrder(int order) {
  if (bodyRenderer) bodyRenderer->sortingOrder = order;
}
