// Runs the sequences of every component and wakes them at the frame points Engine::RunFrame names.
//
// Semantics (Engine.h gives where each pass sits in the frame):
//   WaitSeconds(t)   resumed by ResumeFramePass of a later frame once t scaled seconds have passed;
//                    t <= 0 is the next frame; at time scale 0 a positive wait never ends
//   WaitFrame        the next frame's ResumeFramePass
//   WaitUntil(f)     the first later frame's ResumeFramePass at which f() is true
//   WaitPhysicsStep  the next physics step's ResumePhysicsPass (possibly several frames later)
//   WaitEndOfFrame   this frame's ResumeEndOfFramePass, or the next frame's when asked during that pass
//   a nested Sequence or a SequenceHandle: as soon as that sequence ends; if it is stopped instead, the
//                    waiter resumes at the next frame's ResumeFramePass
// A sequence stopped while it runs goes on until its next wait, then ends. Each sequence keeps a handle to
// its owner and to its body (Sequence.h): one that finds either gone at a pass ends there without resuming.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sg {

class Component;
struct FrameTime;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const FrameTime& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle sequence);
  // The sequences `owner` started (StopAllSequences; deactivation of its object).
  void StopAll(const Component& owner);
  // Every sequence owned by `component` or running its code: the component is being destroyed.
  void EndWith(const Component& component);
  bool IsRunning(SequenceHandle sequence) const;
  // Running sequences of one component, or of all when owner is null.
  size_t RunningCount(const Component* owner = nullptr) const;

  void ResumeFramePass();
  void ResumePhysicsPass();
  void ResumeEndOfFramePass();
  // Drops finished entries; call only between passes.
  void Compact();

 private:
  struct Entry;
  using Coroutine = coro::coroutine_handle<Sequence::promise_type>;

  Entry* Find(SequenceHandle sequence) const;
  Entry& Add(const Handle<Component>& owner, Coroutine coroutine, const Handle<Component>& fallbackBody);
  static bool Alive(const Entry& entry);
  void Run(Entry& entry);
  bool Arm(Entry& entry);
  void Finish(Entry& entry, bool completed);

  const FrameTime& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  uint64_t endOfFramePass_ = 0;
};

}  // namespace sg
