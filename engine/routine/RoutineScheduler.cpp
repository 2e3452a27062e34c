/*
 * Keeps started routines in states_ and resumes each when its wait is over. Start and StartChild
 * run a new routine at once up to its first wait; after that ResumeFrame and ResumeEndOfFrame pick
 * it up. A routine that ends resumes its waiters straight from Run, so runs can nest; depth_
 * counts them, and states_ is not compacted while one is active. Stopping marks the state first
 * and destroys the coroutine frame only when it is not executing.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times add up in floating point; a wait of 1.5 s must not miss the
// frame at 1.5 s by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string label) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = routine.release();
  // Must be set before Run, since the awaiters reach the state through the promise.
  state->handle.promise().state = state;
  state->owner = owner;
  // Tells a routine started without an owner from one whose owner has since gone; owner is null in
  // both cases.
  state->hasOwner = owner != nullptr;
  state->label = std::move(label);
  // Listed before its first run, so a StopAll called from inside the routine finds it.
  states_.push_back(state);
  Run(state);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(
    const std::shared_ptr<RoutineState>& parent, Routine child) {
  auto state = std::make_shared<RoutineState>();
  state->handle = child.release();
  state->handle.promise().state = state;
  state->owner = parent->owner;
  state->hasOwner = parent->hasOwner;
  state->label = parent->label;
  parent->wait = WaitKind::Routine;
  parent->child = state;
  parent->ownsChild = true;
  states_.push_back(state);
  Run(state);
  // A child that already ended is not waited for: await_suspend returns false and the parent
  // simply goes on.
  if (!state->done && !state->stopped) state->waiters.push_back(parent);
  return state;
}

void RoutineScheduler::Run(const std::shared_ptr<RoutineState>& state) {
  if (state->done || state->stopped || !state->handle) return;
  // While this is set DestroyFrame does nothing, so a routine may stop itself without freeing the
  // frame it is executing in.
  state->running = true;
  ++depth_;
  state->handle.resume();
  --depth_;
  state->running = false;
  // The copy keeps the exception alive after the frame, and the promise in it, is destroyed.
  if (auto error = state->handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
      Log::Error("Routine ended by an unknown exception");
    }
    state->done = true;
    DestroyFrame(*state);
    WakeWaiters(*state);
    return;
  }
  if (state->handle.done()) {
    state->done = true;
    DestroyFrame(*state);
  } else if (state->stopped) {
    DestroyFrame(*state);
  }
  if (state->done || state->stopped) WakeWaiters(*state);
}

void RoutineScheduler::WakeWaiters(RoutineState& state) {
  auto waiters = std::move(state.waiters);
  state.waiters.clear();
  for (auto& w : waiters) {
    auto parent = w.lock();
    if (!parent || parent->done || parent->stopped || parent->running) continue;
    // The waiter may have moved on to another wait since it signed up; it is resumed only if it
    // still waits for this very state.
    if (parent->wait != WaitKind::Routine || parent->child.get() != &state) continue;
    parent->child.reset();
    Run(parent);
  }
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
  // A coroutine may be destroyed only while suspended. Clearing the handle makes a second call
  // harmless.
  if (state.handle && !state.running) {
    state.handle.destroy();
    state.handle = nullptr;
  }
}

void RoutineScheduler::StopState(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->done || state->stopped) return;
  // Set before the child is stopped and the frame destroyed, so a call that comes back here for
  // the same state returns at once.
  state->stopped = true;
  if (state->ownsChild && state->child) StopState(state->child);
  DestroyFrame(*state);
  // Waiters are not resumed from here; ResumeFrame lets them go on when it sees that their child
  // has stopped.
  state->waiters.clear();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  StopState(handle.state());
}

void RoutineScheduler::StopAll(const Component* owner) {
  // Called for every component that is disabled or destroyed: look without copying
  // handles, and copy only the state that is stopped (stopping may add routines).
  for (size_t i = 0; i < states_.size(); ++i) {
    const auto& state = states_[i];
    if (!state->hasOwner || state->done || state->stopped) continue;
    Component* o = state->owner.get();
    // Routines whose owner no longer exists are stopped along with the given owner's.
    if (o != owner && o != nullptr) continue;
    auto s = state;
    StopState(s);
  }
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < states_.size(); ++i) StopState(states_[i]);
  // Inside a run the list stays, because a resume loop further up the stack may be indexing it;
  // Compact removes the stopped states later.
  if (depth_ == 0) states_.clear();
}

void RoutineScheduler::ResumeFrame(long long frame, double time, double realtime) {
  // Routines started during this pass land past count and wait for the next call. The second bound
  // covers a list that shrinks, as when an until predicate calls StopEverything.
  const size_t count = states_.size();
  for (size_t i = 0; i < count && i < states_.size(); ++i) {
    auto s = states_[i];
    if (s->done || s->stopped) continue;
    if (s->hasOwner && !s->owner) {
      StopState(s);
      continue;
    }
    if (s->running) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::NextFrame:
        // A routine suspended in frame 7 is ready from frame 8, even if this runs again within
        // frame 7.
        ready = frame > s->suspendFrame;
        break;
      case WaitKind::Seconds:
        // A 0.5 s wait begun at time 2.0 has resumeAt 2.5, and the epsilon lets a frame at
        // 2.4999995 count. A wait of 0 still takes until the next frame.
        ready = frame > s->suspendFrame && time + kTimeEpsilon >= s->resumeAt;
        break;
      case WaitKind::Realtime:
        ready = frame > s->suspendFrame && realtime + kTimeEpsilon >= s->resumeAt;
        break;
      case WaitKind::Until:
        // The frame test comes first, so the predicate is not called in the frame that began the
        // wait.
        ready = frame > s->suspendFrame && (!s->until || s->until());
        break;
      case WaitKind::Routine:
        // Covers a stopped child, which does not wake its waiters itself.
        ready = !s->child || s->child->done || s->child->stopped;
        break;
      case WaitKind::EndOfFrame:
        ready = false;
        break;
    }
    if (ready) {
      if (s->wait == WaitKind::Routine) s->child.reset();
      Run(s);
    }
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const size_t count = states_.size();
  for (size_t i = 0; i < count && i < states_.size(); ++i) {
    auto s = states_[i];
    // No frame test here, so a wait begun this frame ends this frame. A routine resumed by this
    // loop that asks for the end of frame again is not visited twice.
    if (s->done || s->stopped || s->running || s->wait != WaitKind::EndOfFrame) continue;
    if (s->hasOwner && !s->owner) {
      StopState(s);
      continue;
    }
    Run(s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Erasing shifts indexes, which would make a loop further up the stack skip states.
  if (depth_ != 0) return;
  states_.erase(std::remove_if(states_.begin(), states_.end(),
                               [](const std::shared_ptr<RoutineState>& s) {
                                 return (s->done || s->stopped) && !s->running;
                               }),
                states_.end());
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (auto& s : states_)
    if (!s->done && !s->stopped) ++n;
  return n;
}

size_t RoutineScheduler::RunningCount(const Component* owner) const {
  size_t n = 0;
  // The hasOwner test keeps routines started without an owner out of the count when owner is null.
  for (auto& s : states_)
    if (!s->done && !s->stopped && s->hasOwner && s->owner.get() == owner) ++n;
  return n;
}

}  // namespace engine
