// Generation-checked references to engine-owned things (objects, components, scenes).
//
// Anything that may outlive what it points at holds a Handle<T>, never a raw pointer: the handle reads as
// null once its target is deleted, even when the slot has been reused by something newer.
// NOTE: the table is process-wide and used from the main thread only, like the rest of the engine.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg {

struct HandleId {
  uint32_t index = 0;  // 0 is the null slot
  uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

class Tracked;

// The slot table behind every handle.
class HandleTable {
 public:
  static HandleId Acquire(Tracked* target);
  static void Release(HandleId id);
  static Tracked* Resolve(HandleId id);
  // Number of slots in use (for tests of leaks).
  static size_t LiveCount();

 private:
  struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeSlots();
};

// Base of everything a handle can point at: owns one slot for its lifetime. A copy gets a slot of its own.
class Tracked {
 public:
  HandleId Id() const { return id_; }

 protected:
  Tracked() : id_(HandleTable::Acquire(this)) {}
  Tracked(const Tracked&) : id_(HandleTable::Acquire(this)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  ~Tracked() { HandleTable::Release(id_); }

 private:
  HandleId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* target) : id_(target ? target->Id() : HandleId{}) {}
  static Handle FromId(HandleId id) {
    Handle h;
    h.id_ = id;
    return h;
  }

  // Null once the target has been deleted.
  T* Get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferencing a null or stale handle");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }
  HandleId Id() const { return id_; }
  // The raw id, for the engine's remapping of references in copies.
  HandleId& MutableId() { return id_; }
  void Reset() { id_ = {}; }

 private:
  HandleId id_;
};

}  // namespace sg
