#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   engine::Routine FadeIn(Ref<Image> img) {
//     co_await engine::WaitForSeconds(0.5f);
//     co_await engine::NextFrame();
//     co_await Other();  // runs Other as a child and waits for it
//   }
//   component->StartRoutine(FadeIn(img));
//
// Starting a routine runs it up to its first wait. It stops when its owner is
// deactivated or destroyed; an exception inside it is logged and ends it.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class Routine;
struct RoutineState;

enum class WaitKind { NextFrame, Seconds, Realtime, EndOfFrame, Until, Routine };

class Routine {
 public:
  struct promise_type {
    std::weak_ptr<RoutineState> state;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // co_await on a Routine value starts it as a child and waits for it.
  struct ChildAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

 private:
  Handle handle_ = nullptr;
};

// Shared by the scheduler and every handle to one started routine.
struct RoutineState {
  Routine::Handle handle = nullptr;
  Ref<Component> owner;
  bool hasOwner = false;
  bool done = false;
  bool stopped = false;
  bool running = false;
  WaitKind wait = WaitKind::NextFrame;
  double resumeAt = 0;
  long long suspendFrame = 0;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> child;
  bool ownsChild = false;
  // Routines waiting on this one resume as soon as it ends.
  std::vector<std::weak_ptr<RoutineState>> waiters;
  std::string label;
};

// What StartRoutine returns: lets the caller stop or await the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool valid() const { return static_cast<bool>(state_); }
  bool IsDone() const { return !state_ || state_->done || state_->stopped; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

  struct Awaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept { return !target || target->done || target->stopped; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<RoutineState> state_;
};

namespace detail {
// Records what the suspended routine waits for.
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> until);
}  // namespace detail

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0, {}); }
};
// Scaled game seconds.
struct WaitForSeconds : WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, WaitKind::Seconds, seconds, {});
  }
};
// Real seconds, not touched by the time scale.
struct WaitForSecondsRealtime : WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, WaitKind::Realtime, seconds, {});
  }
};
// Resumes after rendering, in the same frame.
struct WaitForEndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0, {}); }
};
// g++ 12 destroys a temporary twice when it sits inside a co_await operand
// (a lambda passed to the awaiter's constructor, say). The awaited object
// itself is safe. So a predicate that owns something (a shared_ptr capture)
// must be named first:
//   auto loaded = WaitUntil([clip] { return clip->ready(); });
//   co_await loaded;
// Awaiting a temporary WaitUntil whose predicate owns nothing is fine and
// checked at compile time.
template <typename F>
struct WaitUntil {
  explicit WaitUntil(F p) : pred(std::move(p)) {}
  F pred;
  struct Awaiter : WaitBase {
    const F* pred;
    void await_suspend(Routine::Handle h) const {
      detail::SetWait(h, WaitKind::Until, 0, std::function<bool()>(*pred));
    }
  };
  Awaiter operator co_await() & { return Awaiter{{}, &pred}; }
  Awaiter operator co_await() && {
    static_assert(std::is_trivially_destructible_v<F>,
                  "name this wait first: auto w = WaitUntil(...); co_await w; (g++ 12 would "
                  "destroy the predicate's captures twice)");
    return Awaiter{{}, &pred};
  }
};

template <typename F>
struct WaitWhile {
  explicit WaitWhile(F p) : pred(std::move(p)) {}
  F pred;
  struct Awaiter : WaitBase {
    const F* pred;
    void await_suspend(Routine::Handle h) const {
      F copy = *pred;
      detail::SetWait(h, WaitKind::Until, 0, [copy]() mutable { return !copy(); });
    }
  };
  Awaiter operator co_await() & { return Awaiter{{}, &pred}; }
  Awaiter operator co_await() && {
    static_assert(std::is_trivially_destructible_v<F>,
                  "name this wait first: auto w = WaitWhile(...); co_await w; (g++ 12 would "
                  "destroy the predicate's captures twice)");
    return Awaiter{{}, &pred};
  }
};

}  // namespace engine
