/*
 * Keeps one moment's components sorted by making order. The bit in listedMoments_ prevents double
 * listing, joins_ tells a running walk that indices moved, and stale_ lets Compact return early.
 */
#include "engine/core/MomentList.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace sg {

void MomentList::Join(Component& c) {
  if (!(c.type_->moments & bit_) || (c.listedMoments_ & bit_)) return;
  c.listedMoments_ |= bit_;
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(After(c.order_)), Entry{c.order_, &c});
  ++joins_;
}

void MomentList::Remove(Component& c) {
  if (!(c.listedMoments_ & bit_)) return;
  c.listedMoments_ &= ~bit_;
  auto it = std::lower_bound(entries_.begin(), entries_.end(), c.order_,
                             [](const Entry& e, uint64_t order) { return e.order < order; });
  // Nulled rather than erased, so a running walk's indices stay valid; Compact drops the entry
  // later.
  if (it != entries_.end() && it->component == &c) it->component = nullptr;
  stale_ = true;
}

void MomentList::NoteIdle(const Component& c) {
  if (c.listedMoments_ & bit_) stale_ = true;
}

void MomentList::Compact() {
  if (!stale_) return;
  stale_ = false;
  std::erase_if(entries_, [this](const Entry& e) {
    Component* c = e.component;
    if (c && c->live_ && c->started_) return false;
    if (c) c->listedMoments_ &= ~bit_;
    return true;
  });
}

// With orders 2, 3, 5, 9, After(5) is 3: a walk visiting 5 when 3 joined goes on to 9 without
// repeating 5.
size_t MomentList::After(uint64_t order) const {
  auto it =
      std::upper_bound(entries_.begin(), entries_.end(), order, [](uint64_t o, const Entry& e) { return o < e.order; });
  return static_cast<size_t>(it - entries_.begin());
}

}  // namespace sg
