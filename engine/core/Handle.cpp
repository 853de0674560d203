/*
 * Slots are recycled through a free list, and each release bumps the slot's generation, so ids
 * taken earlier stop matching: once slot 5 at generation 1 is released, its next Acquire returns
 * {5, 2}, while {5, 1} resolves to null.
 */
#include "engine/core/Handle.h"

namespace sg {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays null
  return slots;
}

std::vector<uint32_t>& HandleTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

HandleId HandleTable::Acquire(Tracked* target) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].target = target;
  return {index, slots[index].generation};
}

void HandleTable::Release(HandleId id) {
  auto& slots = Slots();
  // A null, out-of-range or already released id is ignored, so releasing twice doesn't put the
  // slot on the free list twice.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].target = nullptr;
  // NOTE: generation 0 is never handed out, so a default HandleId can never match a live slot.
  if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeSlots().push_back(id.index);
}

Tracked* HandleTable::Resolve(HandleId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& s = slots[id.index];
  return s.generation == id.generation ? s.target : nullptr;
}

// Slot 0 is neither live nor free, hence the minus one.
size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace sg
