#pragma once
// Tweens and callbacks laid out on one timeline. Appended items play one after another,
// joined ones start with the last appended. Children are driven by the sequence only.
// A looping sequence restarts its children from their start values each cycle.
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  using Ptr = std::shared_ptr<Sequence>;

  Sequence() : Tween(0) {}

  Sequence& Append(const TweenPtr& tween);
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(float atTime, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);

  float Duration() const override { return length_; }

 protected:
  void Render(float loopTime, int loop) override;
  void OnLoopWrap(int finishedLoop) override;
  void OnKilled() override;

 private:
  struct Item {
    float start = 0;
    TweenPtr tween;     // null for a callback
    Callback callback;  // when tween is null
    bool fired = false;
  };
  void Add(float at, const TweenPtr& tween);

  std::vector<Item> items_;
  float length_ = 0;
  float lastAppendStart_ = 0;
};

using SequencePtr = Sequence::Ptr;

}  // namespace engine
