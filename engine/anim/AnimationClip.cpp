/*
 * Samples a clip's curves and sprite frames at a given time. Both lookups rely on time order,
 * which Normalize sets up along with a length that is above zero.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float PropertyCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // The first key at or after the time closes the segment: with keys 0 at 0 s and 10 at 2 s, 0.5
    // s gives 2.5.
    if (time <= b.time) {
      const float span = b.time - a.time;
      return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
    }
  }
  return keys.back().value;
}

SpriteRef AnimationClip::FrameAt(float time) const {
  SpriteRef shown;
  for (const SpriteFrame& f : frames) {
    if (f.time > time) break;
    shown = f.sprite;
  }
  if (!shown && !frames.empty()) shown = frames.front().sprite;
  return shown;
}

void AnimationClip::Normalize() {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so events that share a time keep their authored order and fire in it.
  std::stable_sort(frames.begin(), frames.end(), byTime);
  std::stable_sort(events.begin(), events.end(), byTime);
  for (PropertyCurve& c : curves) {
    std::stable_sort(c.keys.begin(), c.keys.end(), byTime);
    if (!c.keys.empty()) length = std::max(length, c.keys.back().time);
  }
  if (!events.empty()) length = std::max(length, events.back().time);
  if (!frames.empty()) length = std::max(length, frames.back().time);
  if (length <= 0) length = 1e-3f;
}

}  // namespace engine
