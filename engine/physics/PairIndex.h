// Internal to engine/physics: collider-pair keys to list positions, for the contact tracker's per-step
// lookups without an allocation per pair. Open addressing; keys are never erased, only cleared all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg::physics_detail {

class PairIndex {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  // The position stored for key, or kNone.
  uint32_t Find(uint64_t key) const;
  // Stores key -> position unless key is present; returns the position stored for key either way.
  uint32_t Insert(uint64_t key, uint32_t position);
  void Clear();

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t position = kNone;
  };
  void Grow();
  size_t SlotOf(uint64_t key) const;

  std::vector<Slot> slots_;       // size a power of two; position kNone marks an empty slot
  std::vector<uint32_t> filled_;  // slots in use, so clearing costs what was stored, not the table's size
  int shift_ = 64;                // 64 - log2(table size)
};

}  // namespace sg::physics_detail
