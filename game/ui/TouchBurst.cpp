#include "game/ui/TouchBurst.h"

#include <iterator>

#include "engine/render/ParticleSystem.h"
#include "game/ui/EffectComponents.h"

namespace touch_burst {

engine::GameObject* Build(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("TouchEffect", parent);
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  particles->loop = false;
  particles->duration = 0.4f;
  particles->burstCount = 18;
  particles->startLifetime = {0.25f, 0.5f};
  particles->startSpeed = {2.0f, 5.0f};
  particles->startSize = {0.12f, 0.28f};
  particles->gravity = 4;
  // Over the notes (10), under the judgement (20).
  particles->sortingOrder = 12;
  // Made by the pool, it waits for its hit.
  particles->Stop(true);
  auto* colours = root->AddComponent<TouchEffect>();
  colours->particle = particles;
  // The lanes' colours of the note art.
  colours->colorLane = {
      engine::Color::FromBytes(214, 110, 240), engine::Color::FromBytes(80, 220, 255),
      engine::Color::FromBytes(110, 240, 110), engine::Color::FromBytes(255, 100, 110)};
  return root;
}

void Register(engine::World& world) {
  if (!world.HasTemplate(kTemplate)) world.RegisterTemplate(kTemplate, &Build);
}

}  // namespace touch_burst
