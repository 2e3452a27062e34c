#pragma once
// What one animation state plays: sprite frames, property curves and named events at times.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct AnimationEvent {
  float time = 0;        // seconds into the clip
  std::string function;  // handler name
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

// One float property of the animated object or of a child found by path ("" = the object).
// Properties: localPosition.x/y/z, localScale.x/y/z, localEulerAngles.x/y/z, color.r/g/b/a,
// active (on when above 0.5).
struct PropertyCurve {
  std::string path;
  std::string property;
  std::vector<Keyframe> keys;  // by time; linear between keys, held before and after
  float Evaluate(float time) const;
};

struct SpriteFrame {
  float time = 0;
  SpriteRef sprite;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::string spritePath;           // which object shows the frames ("" = the animated object)
  std::vector<SpriteFrame> frames;  // by time
  std::vector<PropertyCurve> curves;
  std::vector<AnimationEvent> events;  // by time

  // The frame showing at `time` (null when there are no frames).
  SpriteRef FrameAt(float time) const;
  // Sorts frames, keys and events by time and makes the length at least the last time.
  void Normalize();
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
