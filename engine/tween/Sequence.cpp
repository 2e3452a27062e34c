/*
 * Plays child tweens and callbacks from one timeline, ticked as a single tween. Adding an item
 * records its start time and stretches the length; Render then hands each started child its local
 * time through SeekTo. Between cycles the children are finished and rewound, and killing the
 * sequence kills them.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Sequence::Add(float at, const TweenPtr& tween) {
  if (!tween || tween.get() == this || tween->inSequence_ || !tween->IsActive()) {
    Log::Warning("Tween: a sequence was given a tween that is missing, killed or already used");
    return;
  }
  if (tween->loops_ < 0) {
    Log::Warning("Tween: an endless tween inside a sequence plays one cycle");
    tween->loops_ = 1;
  }
  tween->inSequence_ = true;
  items_.push_back({std::max(0.0f, at), tween, nullptr, false});
  // Measured once, here, so a delay or loop count set on the child later does not lengthen the
  // timeline.
  length_ = std::max(length_, std::max(0.0f, at) + tween->FullDuration());
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  lastAppendStart_ = length_;
  Add(length_, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  Add(lastAppendStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
  Add(atTime, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  length_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  return InsertCallback(length_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
  if (callback) items_.push_back({std::max(0.0f, atTime), nullptr, std::move(callback), false});
  length_ = std::max(length_, atTime);
  return *this;
}

void Sequence::Render(float loopTime, int /*loop*/) {
  // Indexed, with the size read on each pass, because a callback can grow items_ and invalidate
  // iterators.
  for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
    Item& it = items_[i];
    if (loopTime < it.start) continue;
    if (it.tween) {
      it.tween->SeekTo(loopTime - it.start);
    } else if (!it.fired) {
      it.fired = true;
      Callback cb = it.callback;  // the callback may add to this sequence
      cb();
    }
  }
}

void Sequence::OnLoopWrap(int finishedLoop) {
  Render(length_, finishedLoop);  // finish what the last step skipped over
  // Backwards, so the first tween added writes last: after moves 0 to 5 and 5 to 10 on one value,
  // rewinding sets 5, then 0.
  for (size_t i = items_.size(); i-- > 0;) {
    items_[i].fired = false;
    if (items_[i].tween) items_[i].tween->Rewind();
  }
}

void Sequence::OnKilled() {
  for (Item& it : items_)
    if (it.tween) it.tween->Kill(false);
}

}  // namespace engine
