/*
 * Manages ownership of coroutine frames and notes in RoutineState what a suspended routine waits
 * for, which the scheduler reads to decide when to resume it. The awaiters find that state through
 * the weak pointer in the promise, which the scheduler sets before the first run.
 */
#include "engine/routine/Routine.h"

#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto parentState = parent.promise().state.lock();
  World* world = World::Current();
  // Returning false resumes the parent at once, so awaiting an empty Routine is no wait at all.
  if (!parentState || !world || !child->valid()) return false;
  auto childState = world->routines().StartChild(parentState, std::move(*child));
  // A child that finished in its first run lets the parent go on at once.
  return childState && !childState->done && !childState->stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
  auto target = this->target;
  auto state = h.promise().state.lock();
  if (!state) return;
  state->wait = WaitKind::Routine;
  state->child = target;
  // Stopping this routine leaves the awaited one running, unlike a child started by co_await on a
  // Routine value.
  state->ownsChild = false;
  if (target) target->waiters.push_back(state);
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
  auto state = h.promise().state.lock();
  if (!state) return;
  World* world = World::Current();
  state->wait = kind;
  state->until = std::move(until);
  state->child.reset();
  // The scheduler resumes frame-based waits only in a later frame than this one.
  state->suspendFrame = world ? world->time().frameCount : 0;
  if (kind == WaitKind::Seconds) {
    state->resumeAt = (world ? world->time().time : 0.0) + seconds;
  } else if (kind == WaitKind::Realtime) {
    state->resumeAt = (world ? world->time().realtimeSinceStartup : 0.0) + seconds;
  }
}
}  // namespace detail

}  // namespace engine
