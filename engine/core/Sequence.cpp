/*
 * Gives a Sequence sole ownership of its coroutine frame until Release, and turns an escaping
 * exception into a log entry.
 */
#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace sg {

HandleId detail::BodyOf(const Component& component) { return component.Id(); }
HandleId detail::BodyOf(const Component* component) { return component ? component->Id() : HandleId{}; }

// Rethrowing recovers the exception's type for the log; returning normally then takes the
// coroutine to its final suspend.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("a sequence ended by an unknown exception");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.Release();
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

}  // namespace sg
