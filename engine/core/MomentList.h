// The components that one per-frame moment (OnPhysicsStep, OnFrame or OnAfterFrame) has work for, in
// making order: the frame's passes walk these instead of every component of every scene, most of which
// are disabled, on inactive objects (a location holds every mission's world, shown one at a time) or of
// a type that does not override the moment.
//
// The engine lists a component when it becomes enabled, active and started, and its type overrides the
// moment (Join); one that stops being so stays listed until the next Compact, between frames, and the pass
// skips it meanwhile (the pass checks the flags at each call, as it always did). A destroyed component is
// taken out at once (Remove).
// NOTE: a component that joins during a walk (an earlier component enabled it) is visited in that walk when
// its place is still ahead, exactly as when the pass walked every component in making order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg {

class Component;

class MomentList {
 public:
  explicit MomentList(unsigned bit) : bit_(bit) {}

  // The moment's MomentBits bit (TypeInfo.h).
  unsigned Bit() const { return bit_; }
  // Lists the component if its type overrides the moment and it is not listed yet.
  void Join(Component& component);
  // Takes a listed component out (it is being destroyed).
  void Remove(Component& component);
  // Notes that a listed component may have stopped having work, for the next Compact.
  void NoteIdle(const Component& component);
  // Drops the components that are no longer enabled, active and started. Never during a walk.
  void Compact();

  // Calls visit(Component&) for every listed component in making order.
  template <class F>
  void ForEach(F&& visit);

 private:
  struct Entry {
    uint64_t order = 0;              // the component's making order
    Component* component = nullptr;  // null once removed
  };
  size_t After(uint64_t order) const;  // index of the first entry made after `order`

  unsigned bit_;
  std::vector<Entry> entries_;
  uint64_t joins_ = 0;  // counts Joins, so a walk notices the entries that moved
  bool stale_ = false;  // something may be dropped by Compact
};

template <class F>
void MomentList::ForEach(F&& visit) {
  for (size_t i = 0; i < entries_.size();) {
    const Entry e = entries_[i];
    const uint64_t joins = joins_;
    if (e.component) visit(*e.component);
    i = joins == joins_ ? i + 1 : After(e.order);
  }
}

}  // namespace sg
