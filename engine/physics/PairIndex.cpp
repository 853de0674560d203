/*
 * Maps 64-bit keys to positions by linear probing in a power-of-two table that Insert keeps at
 * most half full, so each probe loop meets an empty slot and ends.
 */
#include "engine/physics/PairIndex.h"

#include <bit>

namespace sg::physics_detail {

size_t PairIndex::SlotOf(uint64_t key) const {
  // Fibonacci hashing: the top bits of the product depend on every bit of the key.
  return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
}

uint32_t PairIndex::Find(uint64_t key) const {
  // An empty table still has shift_ at 64, a shift C++ leaves undefined, so SlotOf must not run.
  if (slots_.empty()) return kNone;
  for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& s = slots_[i];
    if (s.position == kNone) return kNone;
    if (s.key == key) return s.position;
  }
}

uint32_t PairIndex::Insert(uint64_t key, uint32_t position) {
  // The 33rd key takes a table of 64 slots to 128: 33 * 2 = 66 > 64.
  if ((filled_.size() + 1) * 2 > slots_.size()) Grow();
  for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& s = slots_[i];
    if (s.position == kNone) {
      s = {key, position};
      filled_.push_back(static_cast<uint32_t>(i));
      return position;
    }
    if (s.key == key) return s.position;
  }
}

void PairIndex::Clear() {
  for (uint32_t i : filled_) slots_[i].position = kNone;
  filled_.clear();
}

void PairIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  shift_ = 64 - std::countr_zero(slots_.size());
  // Insert fills this again with slot numbers of the new table.
  filled_.clear();
  for (const Slot& s : old)
    if (s.position != kNone) Insert(s.key, s.position);
}

}  // namespace sg::physics_detail
