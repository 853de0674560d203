// Sequences: routines that wait and resume, written as C++20 coroutines.
//
//   Sequence Win() {
//     co_await WaitSeconds(1.5f);   // scaled seconds; 0 = the next frame
//     co_await WaitFrame();
//     co_await WaitPhysicsStep();
//     co_await WaitEndOfFrame();
//     co_await FadeOut();           // a nested sequence, run to its end
//     co_await other;               // a SequenceHandle of a running sequence, until it ends
//   }
//   StartSequence(Win());           // runs at once up to the first wait
//
// A sequence belongs to the component that started it and ends with its object (destroyed or deactivated);
// disabling the component does not stop it. When it resumes is decided by the engine's frame (Engine.h).
// NOTE: a coroutine keeps its arguments by value in its frame; pass objects as handles, never as references
// to temporaries. Member coroutines may use `this`: the sequence never outlives its component.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sg {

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

enum class WaitKind { None, Seconds, Frame, PhysicsStep, EndOfFrame, Until, Running, Nested };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    SequenceHandle target;
    std::coroutine_handle<promise_type> nested;
    std::function<bool()> until;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A throwing sequence is logged and ends; nothing leaves the frame.
    void unhandled_exception();

    std::suspend_always await_transform(WaitSeconds w) { return Set(WaitKind::Seconds, w.seconds); }
    std::suspend_always await_transform(WaitFrame) { return Set(WaitKind::Frame); }
    std::suspend_always await_transform(WaitPhysicsStep) { return Set(WaitKind::PhysicsStep); }
    std::suspend_always await_transform(WaitEndOfFrame) { return Set(WaitKind::EndOfFrame); }
    std::suspend_always await_transform(WaitUntil w) {
      until = std::move(w.condition);
      return Set(WaitKind::Until);
    }
    std::suspend_always await_transform(SequenceHandle running) {
      target = running;
      return Set(WaitKind::Running);
    }
    std::suspend_always await_transform(Sequence&& child) {
      nested = child.Release();
      return Set(WaitKind::Nested);
    }

   private:
    std::suspend_always Set(WaitKind kind, float s = 0.0f) {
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
  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace sg
