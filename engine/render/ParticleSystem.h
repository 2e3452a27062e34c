#pragma once
// Simple 2D particle effect: bursts and a steady rate of round particles that fly out,
// fall with gravity and fade over their lifetime.
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

// A start colour: one colour, or a random pick between two per particle.
struct ParticleColor {
  Color min = Color::White();
  Color max = Color::White();
  bool twoColors = false;

  ParticleColor() = default;
  ParticleColor(Color c) : min(c), max(c) {}
  ParticleColor(Color a, Color b) : min(a), max(b), twoColors(true) {}
  Color Pick() const;
};

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float a, float b) : min(a), max(b) {}
  float Pick() const;
};

class ParticleSystem : public Renderable {
 public:
  struct Particle {
    Vec3 position;
    Vec2 velocity;
    float size = 0;
    Color color;
    float age = 0;
    float lifetime = 1;
  };

  float duration = 1;  // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;
  FloatRange startLifetime{0.5f, 1.0f};
  FloatRange startSpeed{1.0f, 3.0f};
  FloatRange startSize{0.1f, 0.2f};
  ParticleColor startColor;
  float gravity = 0;    // world units per second², downwards
  int burstCount = 20;  // emitted at the start of each cycle
  float rateOverTime = 0;
  int maxParticles = 1000;
  bool fadeOut = true;

  void Awake() override;
  void Update() override;

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances the effect by `seconds` (Update does this with the scaled frame time).
  void Simulate(float seconds);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  Rect bounds() const override;
  void Draw(const RenderView& view) override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
};

}  // namespace engine
