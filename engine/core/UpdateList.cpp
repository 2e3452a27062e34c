#include "engine/core/UpdateList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
template <typename E>
bool Before(const E& a, const E& b) {
  return a.order != b.order ? a.order < b.order : a.id < b.id;
}
}  // namespace

bool UpdateList::Listed(const Component* c) const {
  return c->listed_[slot_];
}
void UpdateList::SetListed(Component* c, bool on) const {
  c->listed_[slot_] = on;
}

void UpdateList::Add(Component* c) {
  if (Listed(c)) return;
  SetListed(c, true);
  const Entry e{c->order_, c->GetInstanceID(), c};
  auto at = std::lower_bound(entries_.begin(), entries_.end(), e, Before<Entry>);
  // Dropped this frame and back again: its old place still holds it.
  if (at != entries_.end() && at->component == c) {
    --holes_;
    return;
  }
  if (!running_) {
    // Outside a pass, batch the insertions: a scene start adds thousands at once.
    incoming_.push_back(e);
    return;
  }
  const size_t index = static_cast<size_t>(at - entries_.begin());
  entries_.insert(at, e);
  if (index <= cursor_) ++cursor_;
}

void UpdateList::Remove(Component* c) {
  if (!Listed(c)) return;
  SetListed(c, false);
  // A member still in the batch becomes a hole like any other once merged.
  if (!incoming_.empty()) Merge();
  ++holes_;
}

void UpdateList::Compact() {
  if (running_) return;
  if (holes_ > 0) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](const Entry& e) { return !Listed(e.component); }),
                   entries_.end());
    holes_ = 0;
  }
  Merge();
}

void UpdateList::Merge() {
  if (incoming_.empty()) return;
  std::sort(incoming_.begin(), incoming_.end(), Before<Entry>);
  const size_t mid = entries_.size();
  entries_.insert(entries_.end(), incoming_.begin(), incoming_.end());
  std::inplace_merge(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(mid),
                     entries_.end(), Before<Entry>);
  incoming_.clear();
}

void UpdateList::Clear() {
  for (auto* list : {&entries_, &incoming_})
    for (const Entry& e : *list) SetListed(e.component, false);
  entries_.clear();
  incoming_.clear();
  holes_ = 0;
}

}  // namespace engine
