#pragma once
// A tween moves a value over time. It waits `delay`, then plays `loops` cycles of `duration`
// (-1 loops = endless), eased, and completes. A tween with a target dies (without completing)
// once the target is destroyed. Setters return the tween so calls chain:
//   Tweens::Scale(tf, 2, 0.5f)->SetEase(Ease::OutBack)->OnComplete([] { ... });
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Ptr = std::shared_ptr<Tween>;
  using Callback = std::function<void()>;

  explicit Tween(float duration = 0);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Ptr SetEase(Ease ease);
  Ptr SetDelay(float seconds);
  Ptr SetLoops(int loops, LoopType type = LoopType::Restart);
  Ptr SetId(std::string id);
  Ptr SetId(int id) { return SetId(std::to_string(id)); }
  Ptr SetTarget(Ref<Object> target);
  // true: advance with unscaled time (menus that run while the game is paused).
  Ptr SetUpdate(bool unscaledTime);
  // The end value is added to the start value instead of replacing it.
  Ptr SetRelative(bool relative = true);
  // false: stays alive (at its end) after completing, until killed.
  Ptr SetAutoKill(bool autoKill);
  Ptr OnStart(Callback cb);
  Ptr OnUpdate(Callback cb);
  Ptr OnStepComplete(Callback cb);
  Ptr OnComplete(Callback cb);
  Ptr OnKill(Callback cb);

  // Stops for good; with complete=true it first jumps to its end and fires OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end (killed afterwards unless auto-kill is off).
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && !paused_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool unscaled() const { return unscaled_; }
  bool inSequence() const { return inSequence_; }
  const std::string& id() const { return id_; }
  // The object the tween belongs to (nullptr when none or destroyed).
  Object* target() const { return target_.get(); }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  // One cycle, without the delay.
  virtual float Duration() const { return duration_; }
  // Delay plus every cycle; endless tweens count one cycle.
  float FullDuration() const;
  float Elapsed() const { return static_cast<float>(elapsed_); }
  int CompletedLoops() const { return completedLoops_; }

  // Advances by `seconds` (the manager, or tests, call this).
  void Step(float seconds);
  // Places the tween at `time` from its own start, delay included (sequences drive children
  // with it). Earlier than the start rewinds to the start values.
  void SeekTo(float time);
  // Back to the start values, as if not yet played (only once started).
  void Rewind();

 protected:
  // Reads the start values (on the first step after the delay).
  virtual void Startup() {}
  // Shows the tween at `loopTime` (0..Duration) of cycle `loop`.
  virtual void Render(float loopTime, int loop) = 0;
  // Called when a cycle ends and the next begins.
  virtual void OnLoopWrap(int /*finishedLoop*/) {}
  virtual void OnKilled() {}
  // Eased progress of cycle `loop` at `loopTime`, with yoyo folded in.
  float Progress(float loopTime, int loop) const;
  bool TargetGone() const { return target_.IsDestroyed(); }
  void Begin();
  void Advance();
  void Finish();

  float duration_ = 0;
  Ease ease_ = kDefaultEase;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  bool inSequence_ = false;

 private:
  friend class Sequence;
  float delay_ = 0;
  float delayLeft_ = 0;
  int loops_ = 1;
  std::string id_;
  Ref<Object> target_;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool active_ = true;
  bool paused_ = false;
  bool started_ = false;
  bool completed_ = false;
  double elapsed_ = 0;
  int completedLoops_ = 0;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// Arithmetic a tweened value needs.
template <typename T>
struct TweenMath {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, float s) { return a * s; }
};
template <>
struct TweenMath<Color> {
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

// Tweens a value read and written through a getter and setter.
template <typename T>
class Tweener : public Tween {
 public:
  Tweener(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  using M = TweenMath<T>;
  void Startup() override {
    start_ = getter_();
    change_ = relative_ ? end_ : M::Sub(ResolveEnd(start_, end_), start_);
  }
  // Lets a kind of tween adjust the end once the start is known.
  virtual T ResolveEnd(const T& /*start*/, const T& end) { return end; }
  void Render(float loopTime, int loop) override {
    float p = Progress(loopTime, loop);
    if (loopType_ == LoopType::Incremental) p += static_cast<float>(loop);
    setter_(M::Add(start_, M::Scale(change_, p)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T end_, start_{}, change_{};
};

using TweenPtr = Tween::Ptr;

}  // namespace engine
