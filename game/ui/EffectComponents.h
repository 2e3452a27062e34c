#pragma once
// Sounds and effects for elements: a sound and particles when shown, lane colours for the
// touch particles, and the marker components the layouts use.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/LaneColourTarget.h"

// Every time it is enabled: plays the object's particles and the sound `soundFx`.
class PlayOnEnable : public engine::Component {
 public:
  std::string soundFx;
  void OnEnable() override;
};

// Colours the lane-touch particles; lanes outside the colour list change nothing.
class TouchEffect : public engine::Component, public LaneColourTarget {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  std::vector<engine::Color> colorLane;
  void SetColorId(int lane) override;
};

// Marks objects in the layouts; no behaviour.
class sprite : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}
};

class InGameDebugAddToScreen : public engine::Component {};
