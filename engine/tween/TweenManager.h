#pragma once
// Runs every live tween once per frame, in the world's tween phase (after LateUpdate). The
// first tween made in a world hooks the manager into that world's frame; code without a world
// (or tests) may call Update itself. Tweens made during an update start on the next one.
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class World;

class TweenManager {
 public:
  // Runs Update in the world's tween phase with its frame times; returns the hook id.
  // Once per world: a second call returns the same hook.
  static int AttachToWorld(World& world);
  static void Add(const TweenPtr& tween);
  static void Update(float deltaTime, float unscaledDeltaTime);

  // Each returns how many tweens it affected.
  static int Kill(const std::string& id, bool complete = false);
  static int KillTarget(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const std::string& id);
  static int Pause(const std::string& id);
  static int Play(const std::string& id);

  static bool IsTweening(const std::string& id);
  static bool IsTweening(const Object* target);
  static int ActiveCount();
};

}  // namespace engine
