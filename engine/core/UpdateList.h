#pragma once
// The components one frame phase calls, in execution order (order, then creation),
// holding only those that are live, started, enabled and active. The world adds and
// drops members as they change, so a frame walks what runs, not what exists.
//
// A member added while the list runs is called this pass when it sorts after the one
// running now, and not when it sorts before: the order a walk over every component
// would give. A dropped member is skipped at once and erased after the pass.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class UpdateList {
 public:
  // `slot` picks which of the component's membership flags this list owns.
  explicit UpdateList(int slot) : slot_(slot) {}

  void Add(Component* c);
  void Remove(Component* c);
  // Calls `fn` on every member in order; `fn` may add and remove members.
  template <typename Fn>
  void Run(Fn&& fn);
  // Erases dropped members; done before dropped components are freed.
  void Compact();
  void Clear();
  size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    int order;
    int id;
    Component* component;
  };
  void Merge();
  bool Listed(const Component* c) const;
  void SetListed(Component* c, bool on) const;

  std::vector<Entry> entries_;
  std::vector<Entry> incoming_;  // added while not running, merged before the next pass
  size_t holes_ = 0;
  size_t cursor_ = 0;
  bool running_ = false;
  int slot_;
};

template <typename Fn>
void UpdateList::Run(Fn&& fn) {
  Compact();
  const bool outer = !running_;
  const size_t resume = cursor_;  // a frame stepped from inside a call resumes the outer pass
  running_ = true;
  // Index loop: a call may insert members and move the storage.
  for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
    Component* c = entries_[cursor_].component;
    if (Listed(c)) fn(c);
  }
  cursor_ = resume;
  if (outer) {
    running_ = false;
    Compact();
  }
}

}  // namespace engine
