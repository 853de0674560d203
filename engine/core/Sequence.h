// Sequences: routines that wait and resume, written as C++20 coroutines.
//
//   Sequence Win() {
//     co_await WaitSeconds{1.5f};   // scaled seconds; 0 = the next frame
//     co_await WaitFrame();
//     co_await WaitPhysicsStep();
//     co_await WaitEndOfFrame();
//     co_await FadeOut();           // a nested sequence, run to its end
//     co_await other;               // a SequenceHandle of a running sequence, until it ends
//   }
//   StartSequence(Win());           // runs at once up to the first wait
//
// Whose a sequence is. A sequence has an owner, the component it was started on (`owner.StartSequence(s)`),
// and a body, the component whose code it runs: the component whose member function the coroutine is (or,
// for a free coroutine, the component its first parameter refers to; none for any other free coroutine,
// which then counts the owner as its body). The promise records the body when the coroutine is called.
//   - A sequence ends when its owner's object is deactivated or destroyed, and when its owner or its body
//     is destroyed. Disabling a component does not stop it; StopAllSequences() stops those it owns.
//   - So `person.StartSequence(person.LookAround())` lives and dies with the person, and
//     `StartSequence(person.LookAroundDrink())` (the person's code run as this component's sequence) ends
//     with this component and with the person, whichever goes first: no sequence resumes into a destroyed
//     component, and member coroutines may use `this` freely.
//   - A nested sequence (`co_await other.Something()`) has its parent's owner and its own body; a free
//     nested coroutine takes its parent's body. When its body is destroyed it ends, and the parent resumes
//     at the next frame, as after any stopped sequence.
//   - Waiting on another sequence's handle: if that sequence is stopped (its component destroyed, say),
//     the waiter resumes at the next frame in its own component; IsRunning tells it the other did not end.
// When a sequence resumes is decided by the engine's frame (Engine.h).
// NOTE: a coroutine keeps its arguments by value in its frame; pass objects as handles, never as references
// to temporaries. The body is found from the coroutine's parameters only: a lambda coroutine or a captured
// pointer to another component is not seen, so capture handles and check them after every wait.
// NOTE: write the waits with braces, WaitSeconds{t}: the web build's clang 14 has no aggregate init from
// parentheses.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace sg {

class Component;

struct WaitSeconds {
  float seconds = 0.0f;
};
struct WaitFrame {};
struct WaitPhysicsStep {};
struct WaitEndOfFrame {};
// Resumes at the first frame (checked with the frame's sequences) at which the condition holds.
// NOTE: g++ 12 may destroy a lambda's captures twice when the WaitUntil is a temporary in the co_await
// (seen with a captured shared_ptr, and with a shared_ptr passed to a nested sequence): capture plain
// pointers or handles to state that outlives the wait.
struct WaitUntil {
  std::function<bool()> condition;
};

// Names one started sequence. Reads as not running once the sequence has ended or was stopped.
struct SequenceHandle {
  uint64_t id = 0;
  bool operator==(const SequenceHandle&) const = default;
};

namespace detail {
// What a coroutine's first parameter says about whose code it is: a component (by reference or pointer)
// gives its id; anything else converts to NotAComponent, a worse match than the derived-to-base one.
struct NotAComponent {
  template <class T>
  NotAComponent(const T&) {}
};
inline HandleId BodyOf(NotAComponent) { return {}; }
HandleId BodyOf(const Component& component);
HandleId BodyOf(const Component* component);
}  // namespace detail

enum class WaitKind { None, Seconds, Frame, PhysicsStep, EndOfFrame, Until, Running, Nested };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    SequenceHandle target;
    coro::coroutine_handle<promise_type> nested;
    std::function<bool()> until;
    HandleId body;  // the component whose code this is; null: none recorded

    promise_type() = default;
    // Called with the coroutine's parameters, `*this` first for a member function: records the body (see
    // "Whose a sequence is" above).
    // NOTE: g++ 12 gives a member coroutine's `*this` a type that the type traits misread (is_base_of says
    // false), so the body is found by overload resolution (detail::BodyOf), which reads it right.
    template <class First, class... Rest>
    explicit promise_type(First&& first, Rest&&... /*rest*/) : body(detail::BodyOf(first)) {}

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A throwing sequence is logged and ends; nothing leaves the frame.
    void unhandled_exception();

    coro::suspend_always await_transform(WaitSeconds w) { return Set(WaitKind::Seconds, w.seconds); }
    coro::suspend_always await_transform(WaitFrame) { return Set(WaitKind::Frame); }
    coro::suspend_always await_transform(WaitPhysicsStep) { return Set(WaitKind::PhysicsStep); }
    coro::suspend_always await_transform(WaitEndOfFrame) { return Set(WaitKind::EndOfFrame); }
    coro::suspend_always await_transform(WaitUntil w) {
      until = std::move(w.condition);
      return Set(WaitKind::Until);
    }
    coro::suspend_always await_transform(SequenceHandle running) {
      target = running;
      return Set(WaitKind::Running);
    }
    coro::suspend_always await_transform(Sequence&& child) {
      nested = child.Release();
      return Set(WaitKind::Nested);
    }

   private:
    coro::suspend_always Set(WaitKind kind, float s = 0.0f) {
      wait = kind;
      seconds = s;
      return {};
    }
  };

  Sequence(Sequence&& other) noexcept : handle_(other.Release()) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  // A sequence that was never started is dropped here without running.
  ~Sequence();

  // Hands the coroutine over to the scheduler.
  coro::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> handle_;
};

}  // namespace sg
