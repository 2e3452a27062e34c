#pragma once
// Ready-made tweens. Each is registered with the TweenManager and starts on its next update.
// Tweens on a transform or renderer take it as their target, so they die with it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class SpriteRenderer;

enum class RotateMode {
  Fast,           // shortest way to the end angle
  FastBeyond360,  // the angles as given, more than a full turn allowed
  LocalAxisAdd,   // the angles are added to the current rotation
};

class Tweens {
 public:
  template <typename T>
  static std::shared_ptr<Tweener<T>> To(std::function<T()> getter,
                                        std::function<void(const T&)> setter, T end,
                                        float duration) {
    auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager::Add(t);
    return t;
  }
  static SequencePtr NewSequence();
  // Calls `callback` after `delay` seconds (scaled unless `unscaled`).
  static TweenPtr DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

  static TweenPtr Move(Transform* t, Vec3 to, float duration);
  static TweenPtr MoveX(Transform* t, float to, float duration);
  static TweenPtr MoveY(Transform* t, float to, float duration);
  static TweenPtr LocalMove(Transform* t, Vec3 to, float duration);
  static TweenPtr LocalMoveX(Transform* t, float to, float duration);
  static TweenPtr LocalMoveY(Transform* t, float to, float duration);
  static TweenPtr Scale(Transform* t, Vec3 to, float duration);
  static TweenPtr Scale(Transform* t, float to, float duration);
  static TweenPtr Rotate(Transform* t, Vec3 euler, float duration,
                         RotateMode mode = RotateMode::Fast);
  static TweenPtr LocalRotate(Transform* t, Vec3 euler, float duration,
                              RotateMode mode = RotateMode::Fast);
  // Shakes the local rotation around where it was and comes back to it.
  static TweenPtr ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);

  static TweenPtr ColorTo(SpriteRenderer* r, Color to, float duration);
  static TweenPtr Fade(SpriteRenderer* r, float alpha, float duration);

  // Typewriter: reveals `text` character by character (UTF-8 characters stay whole, rich-text
  // tags are never cut or counted) over `duration`, linear unless an ease is set.
  static TweenPtr Typewriter(Ref<Object> target, std::function<void(const std::string&)> setter,
                             std::string text, float duration);
};

// The text shown after `visibleChars` characters of `richText` have been revealed: every tag
// up to the next hidden character is kept.
std::string TypewriterPrefix(const std::string& richText, int visibleChars);
int VisibleCharCount(const std::string& richText);

}  // namespace engine
