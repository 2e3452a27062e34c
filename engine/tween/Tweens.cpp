/*
 * Builds ready-made tweens from getters and setters or from special tween classes, and registers
 * them with TweenManager. Start values are read when a tween begins, not when it is created. The
 * lambdas hold raw pointers to their transform or renderer, so that object is also set as the
 * target, which Step and SeekTo check before they render. The text helpers count and cut by the
 * same tokens as the typewriter tween.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Runs a callback once. With zero duration it completes on the first step after its delay, and
// that final render makes the call. Rewinding and looping render again, so fired_ keeps the
// callback from running twice.
class CallTween : public Tween {
 public:
  explicit CallTween(std::function<void()> cb) : Tween(0), cb_(std::move(cb)) {}

 protected:
  void Render(float, int) override {
    if (fired_ || !cb_) return;
    fired_ = true;
    cb_();
  }

 private:
  std::function<void()> cb_;
  bool fired_ = false;
};

// Reveals a growing prefix of the text. Token text must point into text_, since the offsets come
// from pointer subtraction. shown_ stays a prefix of text_, which lets Render append just the new
// bytes.
class TextTween : public Tween {
 public:
  TextTween(std::function<void(const std::string&)> setter, std::string text, float duration)
      : Tween(duration), setter_(std::move(setter)), text_(std::move(text)) {
    // Tokenised once: each frame then costs only the characters it reveals.
    for (const RichToken& t : TokenizeRichText(text_))
      if (t.kind == RichToken::Kind::Text)
        charStarts_.push_back(static_cast<std::size_t>(t.text.data() - text_.data()));
    ease_ = Ease::Linear;
  }

 protected:
  void Render(float loopTime, int loop) override {
    const int total = static_cast<int>(charStarts_.size());
    const float p = Progress(loopTime, loop);
    // Rounded down: with 10 characters, p = 0.35 shows 3, and the last one appears only once p
    // reaches 1.
    const int n = p >= 1 ? total : static_cast<int>(std::floor(p * static_cast<float>(total)));
    // The setter runs just when the count changes; starting at -1 lets the first render through at
    // n = 0.
    if (n == shownCount_) return;
    // The prefix for n characters ends where character n + 1 starts (tags before it kept).
    const std::size_t end = n >= total ? text_.size() : charStarts_[static_cast<std::size_t>(n)];
    // With visible characters at bytes 3 and 4 of a 9-byte text, n = 0, 1 and 2 end the prefix at
    // 3, 4 and 9, so tags closing the text come with its last character.
    if (end >= shown_.size() && n > shownCount_)
      shown_.append(text_, shown_.size(), end - shown_.size());
    else
      shown_.assign(text_, 0, end);  // a loop or a step back starts again
    shownCount_ = n;
    setter_(shown_);
  }

 private:
  std::function<void(const std::string&)> setter_;
  std::string text_;
  std::vector<std::size_t> charStarts_;  // byte offset of each visible character
  std::string shown_;
  int shownCount_ = -1;
};

// Moves a value along random points around its start. The path is rolled once in Startup, so loops
// and replays after a rewind repeat it.
class ShakeTween : public Tween {
 public:
  ShakeTween(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, float duration,
             Vec3 strength, int vibrato, float randomness, bool fadeOut)
      : Tween(duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        strength_(strength),
        vibrato_(vibrato),
        randomness_(randomness),
        fadeOut_(fadeOut) {
    ease_ = Ease::Linear;
  }

 protected:
  void Startup() override {
    start_ = getter_();
    // vibrato_ is swings per second: 10 over 0.5 s gives 5, with a minimum of 1. A zero point at
    // each end then makes 7 points.
    const int n = std::max(1, static_cast<int>(static_cast<float>(vibrato_) * Duration()));
    points_.assign(1, Vec3());
    float sign = Random::value() < 0.5f ? -1.0f : 1.0f;
    const float spread = mathf::Clamp01(randomness_ / 180.0f);
    for (int i = 0; i < n; ++i) {
      const float fade = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
      // randomness_ 90 gives a spread of 0.5, so a random value of 0.4 leaves 0.8 of the strength;
      // each axis draws its own.
      auto axis = [&](float s) { return s * sign * fade * (1 - spread * Random::value()); };
      points_.push_back({axis(strength_.x), axis(strength_.y), axis(strength_.z)});
      sign = -sign;
    }
    points_.push_back(Vec3());
  }
  void Render(float loopTime, int loop) override {
    if (points_.empty()) return;
    const float p = Progress(loopTime, loop) * static_cast<float>(points_.size() - 1);
    // With 7 points, progress 0.25 gives p = 1.5, halfway from point 1 to point 2. The cap keeps i
    // + 1 in range at progress 1, which lands on the closing zero point and so back on start_.
    const size_t i = std::min(points_.size() - 2, static_cast<size_t>(p));
    const Vec3 offset = Vec3::Lerp(points_[i], points_[i + 1], p - static_cast<float>(i));
    setter_(start_ + offset);
  }

 private:
  std::function<Vec3()> getter_;
  std::function<void(const Vec3&)> setter_;
  Vec3 strength_;
  int vibrato_;
  float randomness_;
  bool fadeOut_;
  Vec3 start_;
  std::vector<Vec3> points_;
};

// Brings the difference into -180..180. From 350 to 10 it is -340, then 20, so the result is 370:
// it may lie outside 0..360 to keep the turn short.
float ShortestAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return from + d;
}

template <typename T>
TweenPtr Targeted(std::shared_ptr<T> tween, Object* target) {
  tween->SetTarget(Ref<Object>(target));
  return tween;
}

// Takes the shortest way round, judged from the angles it has when it starts.
class FastRotateTween : public Tweener<Vec3> {
 public:
  using Tweener<Vec3>::Tweener;

 protected:
  Vec3 ResolveEnd(const Vec3& start, const Vec3& end) override {
    return {ShortestAngle(start.x, end.x), ShortestAngle(start.y, end.y),
            ShortestAngle(start.z, end.z)};
  }
};

TweenPtr RotateImpl(Transform* t, Vec3 euler, float duration, RotateMode mode, bool local) {
  auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
  auto set = [t, local](const Vec3& e) {
    if (local)
      t->SetLocalEulerAngles(e);
    else
      t->SetEulerAngles(e);
  };
  std::shared_ptr<Tweener<Vec3>> tw;
  // From 10 degrees with euler 30, FastBeyond360 ends at 30 and LocalAxisAdd at 40. From 0 to 720,
  // Fast does not turn, while FastBeyond360 makes two turns.
  if (mode == RotateMode::Fast) {
    tw = std::make_shared<FastRotateTween>(get, set, euler, duration);
  } else {
    tw = std::make_shared<Tweener<Vec3>>(get, set, euler, duration);
    if (mode == RotateMode::LocalAxisAdd) tw->SetRelative(true);
  }
  TweenManager::Add(tw);
  return Targeted(tw, t);
}

}  // namespace

int VisibleCharCount(const std::string& richText) {
  int n = 0;
  for (const RichToken& t : TokenizeRichText(richText))
    if (t.kind == RichToken::Kind::Text) ++n;
  return n;
}

std::string TypewriterPrefix(const std::string& richText, int visibleChars) {
  std::string out;
  int shown = 0;
  for (const RichToken& t : TokenizeRichText(richText)) {
    if (t.kind == RichToken::Kind::Text) {
      // Stopping at the first hidden character, not right after the last shown one, keeps the tags
      // between them.
      if (shown >= visibleChars) break;
      ++shown;
    }
    out.append(t.text);
  }
  return out;
}

// Fill the sequence before the next update: an empty one has zero length, so by default it
// completes and is killed on its first step.
SequencePtr Tweens::NewSequence() {
  auto s = std::make_shared<Sequence>();
  TweenManager::Add(s);
  return s;
}

// No target is set, so the call can outlive an object the callback captures unless the tween is
// killed or given a target.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
  auto t = std::make_shared<CallTween>(std::move(callback));
  t->SetDelay(delay)->SetUpdate(unscaled);
  TweenManager::Add(t);
  return t;
}

TweenPtr Tweens::Move(Transform* t, Vec3 to, float duration) {
  return Targeted(To<Vec3>([t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); },
                           to, duration),
                  t);
}

TweenPtr Tweens::MoveX(Transform* t, float to, float duration) {
  return Targeted(To<float>([t] { return t->position().x; },
                            [t](const float& x) {
                              // The position is read anew each time, so only x is replaced and a
                              // MoveY running alongside keeps its effect.
                              Vec3 p = t->position();
                              p.x = x;
                              t->SetPosition(p);
                            },
                            to, duration),
                  t);
}

TweenPtr Tweens::MoveY(Transform* t, float to, float duration) {
  return Targeted(To<float>([t] { return t->position().y; },
                            [t](const float& y) {
                              Vec3 p = t->position();
                              p.y = y;
                              t->SetPosition(p);
                            },
                            to, duration),
                  t);
}

TweenPtr Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
  return Targeted(To<Vec3>([t] { return t->localPosition(); },
                           [t](const Vec3& v) { t->SetLocalPosition(v); }, to, duration),
                  t);
}

TweenPtr Tweens::LocalMoveX(Transform* t, float to, float duration) {
  return Targeted(To<float>([t] { return t->localPosition().x; },
                            [t](const float& x) {
                              Vec3 p = t->localPosition();
                              p.x = x;
                              t->SetLocalPosition(p);
                            },
                            to, duration),
                  t);
}

TweenPtr Tweens::LocalMoveY(Transform* t, float to, float duration) {
  return Targeted(To<float>([t] { return t->localPosition().y; },
                            [t](const float& y) {
                              Vec3 p = t->localPosition();
                              p.y = y;
                              t->SetLocalPosition(p);
                            },
                            to, duration),
                  t);
}

TweenPtr Tweens::Scale(Transform* t, Vec3 to, float duration) {
  return Targeted(To<Vec3>([t] { return t->localScale(); },
                           [t](const Vec3& v) { t->SetLocalScale(v); }, to, duration),
                  t);
}

TweenPtr Tweens::Scale(Transform* t, float to, float duration) {
  return Scale(t, Vec3(to, to, to), duration);
}

TweenPtr Tweens::Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return RotateImpl(t, euler, duration, mode, false);
}

TweenPtr Tweens::LocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return RotateImpl(t, euler, duration, mode, true);
}

// Writes the starting rotation plus an offset on each render, so other changes to the local
// rotation are overwritten while it runs.
TweenPtr Tweens::ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
  auto tw = std::make_shared<ShakeTween>([t] { return t->localEulerAngles(); },
                                         [t](const Vec3& e) { t->SetLocalEulerAngles(e); },
                                         duration, strength, vibrato, randomness, fadeOut);
  TweenManager::Add(tw);
  return Targeted(tw, t);
}

// Writes the whole colour, alpha included: when run together with Fade, the one stepped later
// wins.
TweenPtr Tweens::ColorTo(SpriteRenderer* r, Color to, float duration) {
  return Targeted(
      To<Color>([r] { return r->color; }, [r](const Color& c) { r->color = c; }, to, duration), r);
}

TweenPtr Tweens::Fade(SpriteRenderer* r, float alpha, float duration) {
  return Targeted(To<float>([r] { return r->color.a; }, [r](const float& a) { r->color.a = a; },
                            alpha, duration),
                  r);
}

// The tween keeps its own text, and the setter gets the whole prefix each time, not just the new
// characters.
TweenPtr Tweens::Typewriter(Ref<Object> target, std::function<void(const std::string&)> setter,
                            std::string text, float duration) {
  auto t = std::make_shared<TextTween>(std::move(setter), std::move(text), duration);
  t->SetTarget(std::move(target));
  TweenManager::Add(t);
  return t;
}

}  // namespace engine
