/*
 * Holds one process-wide list of tweens and steps it from a world's frame hook. Add queues a
 * tween, and the next Update moves it to the live list, steps it with scaled or unscaled time and
 * drops whatever has died or joined a sequence. The calls by id or target share ForEachLive, which
 * covers queued tweens too but not a sequence's children.
 */
#include "engine/tween/TweenManager.h"

#include <vector>

#include "engine/core/World.h"

namespace engine {

namespace {

struct Registry {
  std::vector<TweenPtr> live;
  std::vector<TweenPtr> added;  // since the last update
  // Held by the hook in the attached world: expires when that world (and its hooks) go.
  std::weak_ptr<int> attached;
  World* attachedWorld = nullptr;
  int hookId = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

// Live, top-level tweens (a sequence drives its own children).
template <typename Fn>
int ForEachLive(Fn&& fn) {
  // A copy, because fn can run user callbacks that add tweens and would otherwise invalidate the
  // iteration.
  std::vector<TweenPtr> all = R().live;
  all.insert(all.end(), R().added.begin(), R().added.end());
  int n = 0;
  for (const TweenPtr& t : all)
    if (t->IsActive() && !t->inSequence() && fn(*t)) ++n;
  return n;
}

}  // namespace

int TweenManager::AttachToWorld(World& world) {
  Registry& r = R();
  // The address alone is not enough: a new world can be created where a destroyed one was, but the
  // old token has expired by then.
  if (r.attachedWorld == &world && !r.attached.expired()) return r.hookId;
  auto token = std::make_shared<int>(0);
  r.attached = token;
  r.attachedWorld = &world;
  r.hookId = world.AddHook(FramePhase::Tweens, [token, &world] {
    Update(world.time().deltaTime, world.time().unscaledDeltaTime);
  });
  return r.hookId;
}

void TweenManager::Add(const TweenPtr& tween) {
  if (!tween) return;
  R().added.push_back(tween);
  // Tweens run in the frame of the world they were made in, without further wiring.
  if (World* w = World::Current()) AttachToWorld(*w);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  Registry& r = R();
  r.live.insert(r.live.end(), r.added.begin(), r.added.end());
  r.added.clear();
  const std::vector<TweenPtr> frame = r.live;  // callbacks may add or kill tweens
  for (const TweenPtr& t : frame) {
    // Tested at each turn, since an earlier callback in this frame may have killed the tween or
    // put it in a sequence.
    if (!t->IsActive() || t->inSequence()) continue;
    t->Step(t->unscaled() ? unscaledDeltaTime : deltaTime);
  }
  // The sequence keeps its own pointer to each child, so children dropped here live on.
  std::erase_if(r.live, [](const TweenPtr& t) { return !t->IsActive() || t->inSequence(); });
}

int TweenManager::Kill(const std::string& id, bool complete) {
  return ForEachLive([&](Tween& t) {
    if (t.id() != id) return false;
    t.Kill(complete);
    return true;
  });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  // Tweens without a target also report null, so a null argument would match them all.
  if (!target) return 0;
  return ForEachLive([&](Tween& t) {
    if (t.target() != target) return false;
    t.Kill(complete);
    return true;
  });
}

int TweenManager::KillAll(bool complete) {
  return ForEachLive([&](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int TweenManager::Complete(const std::string& id) {
  return ForEachLive([&](Tween& t) {
    if (t.id() != id) return false;
    t.Complete();
    return true;
  });
}

int TweenManager::Pause(const std::string& id) {
  return ForEachLive([&](Tween& t) {
    if (t.id() != id) return false;
    t.Pause();
    return true;
  });
}

int TweenManager::Play(const std::string& id) {
  return ForEachLive([&](Tween& t) {
    if (t.id() != id) return false;
    t.Play();
    return true;
  });
}

bool TweenManager::IsTweening(const std::string& id) {
  // Paused and completed tweens do not count here, though ActiveCount includes them while they
  // stay active.
  return ForEachLive([&](Tween& t) { return t.id() == id && t.IsPlaying(); }) > 0;
}

bool TweenManager::IsTweening(const Object* target) {
  return target && ForEachLive([&](Tween& t) { return t.target() == target && t.IsPlaying(); }) > 0;
}

int TweenManager::ActiveCount() {
  return ForEachLive([](Tween&) { return true; });
}

}  // namespace engine
