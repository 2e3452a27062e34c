/*
 * Keeps a list of particles that Emit adds to, Simulate moves and removes, and Draw paints as
 * tinted discs. Each update passes the frame time to Simulate, which ages the particles first and
 * then, while playing, emits by rate and by cycle. Stopping ends emission only, so living
 * particles finish their flight unless they are cleared.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace engine {

Color ParticleColor::Pick() const {
  if (!twoColors) return min;
  return Color::Lerp(min, max, Random::value());
}

float FloatRange::Pick() const {
  return min == max ? min : Random::Range(min, max);
}

namespace {

// A soft white disc, made once; particles tint it.
const Sprite& DiscSprite() {
  static const SpriteRef disc = [] {
    constexpr int kSize = 32;
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Maps pixel centres to -1..1 across the disc, so the middle is 0 and the rim is at
        // distance 1.
        const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Solid out to distance 0.75, then fading in a line to clear at 1; at 0.875 alpha is 0.5.
        img.SetPixel(x, y, Color(1, 1, 1, mathf::Clamp01((1 - d) * 4)));
      }
    return Sprite::Create(Texture::FromImage(std::move(img)), {}, {0.5f, 0.5f}, kSize);
  }();
  return *disc;
}

}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
  // Playing again while already playing changes nothing: no restart and no second burst.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  const Vec3 origin = transform()->position();
  // Particles beyond maxParticles are dropped, not queued, and a count of 0 or less adds none.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    const float angle = Random::Range(0.0f, 2 * mathf::kPi);
    const float speed = startSpeed.Pick();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = startSize.Pick();
    p.color = startColor.Pick();
    // Kept above zero because Draw divides by it.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += Vec3(p.velocity.x * seconds, p.velocity.y * seconds, 0);
  }
  // Dead particles go before new ones are emitted, which frees room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += seconds;
  if (rateOverTime > 0) {
    // The fraction is carried over, so low rates still emit: 5 per second in steps of 0.5 s adds
    // 2.5, emits 2 and keeps 0.5, then emits 3.
    rateCarry_ += rateOverTime * seconds;
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (cycleTime_ >= duration) {
    if (loop) {
      // Subtracting keeps the overshoot, so cycles do not drift: 1.25 s into a 1 s cycle leaves
      // 0.25.
      cycleTime_ -= duration;
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

Rect ParticleSystem::bounds() const {
  if (particles_.empty()) return Rect();
  // Starts inside out, so the first particle sets all four edges.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x - p.size / 2);
    x1 = std::max(x1, p.position.x + p.size / 2);
    y0 = std::min(y0, p.position.y - p.size / 2);
    y1 = std::max(y1, p.position.y + p.size / 2);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ParticleSystem::Draw(const RenderView& view) {
  const Sprite& disc = DiscSprite();
  for (const Particle& p : particles_) {
    Affine2D m;
    m.a = m.d = p.size;  // the disc is one unit across
    m.tx = p.position.x;
    m.ty = p.position.y;
    Color c = p.color;
    // Simulate removes particles whose age reaches their lifetime, so this factor stays above 0.
    if (fadeOut) c.a *= 1 - p.age / p.lifetime;
    DrawSprite(view, disc, m, false, false, c);
  }
}

}  // namespace engine
