/*
 * Creates an object holding a GameColors component and gives it fourteen box colours, from pale
 * blue through violet and pink to yellow.
 */
#include "game/scenes/BoxColors.h"

#include "engine/core/GameObject.h"
#include "game/core/GameColors.h"

// Each call creates another object, so call it once for a scene that needs one set.
GameColors* AddGameColors() {
  // Position in the list matters: inserting or removing a colour shifts the ones after it.
  auto* colors = engine::GameObject::Create("GameColors")->AddComponent<GameColors>();
  // Cool to warm as the count band grows.
  colors->boxColors = {
      engine::Color::FromBytes(160, 221, 255), engine::Color::FromBytes(120, 200, 255),
      engine::Color::FromBytes(90, 170, 255),  engine::Color::FromBytes(110, 140, 255),
      engine::Color::FromBytes(150, 120, 255), engine::Color::FromBytes(190, 110, 250),
      engine::Color::FromBytes(230, 110, 230), engine::Color::FromBytes(255, 110, 190),
      engine::Color::FromBytes(255, 120, 140), engine::Color::FromBytes(255, 140, 100),
      engine::Color::FromBytes(255, 170, 80),  engine::Color::FromBytes(255, 200, 70),
      engine::Color::FromBytes(255, 225, 80),  engine::Color::FromBytes(255, 245, 140)};
  return colors;
}
