/*
 * Keeps coroutines in a list of entries and resumes each one when its wait is over. A started
 * coroutine runs at once to its first lasting wait; later a pass, or the end of a sequence it
 * waits for, resumes it. Run alternates resuming with Arm until a wait holds, and Finish frees the
 * coroutine and wakes its waiters. Ended entries are only flagged until Compact, so references and
 * indices survive code that starts or stops sequences midway.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"

namespace sg {

struct SequenceScheduler::Entry {
  uint64_t id = 0;
  Handle<Component> owner;
  Handle<Component> body;  // whose code it runs: the promise's record, else inherited (see Add)
  Coroutine coroutine;
  WaitKind wait = WaitKind::None;
  double wake = 0.0;
  uint64_t armedFrame = 0;
  uint64_t armedStep = 0;
  uint64_t armedPass = 0;
  uint64_t waitingOn = 0;  // id of the sequence this one waits for
  std::function<bool()> until;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

SequenceScheduler::SequenceScheduler(const FrameTime& time) : time_(time) {}

SequenceScheduler::~SequenceScheduler() {
  for (auto& e : entries_)
    if (e->coroutine) e->coroutine.destroy();
}

// The coroutine runs to its first lasting wait before this returns, so the handle may already name
// a finished sequence.
SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  Coroutine coroutine = sequence.Release();
  if (!coroutine) return {};
  const Handle<Component> owned(&owner);
  Entry& e = Add(owned, coroutine, owned);
  const SequenceHandle handle{e.id};
  Run(e);
  return handle;
}

// A coroutine that recorded no body (a free function on handles, a lambda) runs on `fallbackBody`'s
// account: its owner's when started, its parent's when nested.
SequenceScheduler::Entry& SequenceScheduler::Add(const Handle<Component>& owner, Coroutine coroutine,
                                                 const Handle<Component>& fallbackBody) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  const HandleId recorded = coroutine.promise().body;
  e->body = recorded == HandleId{} ? fallbackBody : Handle<Component>::FromId(recorded);
  e->coroutine = coroutine;
  entries_.push_back(std::move(e));
  return *entries_.back();
}

SequenceScheduler::Entry* SequenceScheduler::Find(SequenceHandle sequence) const {
  if (sequence.id == 0) return nullptr;
  // Ids grow with the position, so a binary search finds the entry.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), sequence.id,
                             [](const std::unique_ptr<Entry>& e, uint64_t id) { return e->id < id; });
  // The search yields the first id not below the wanted one, which after Compact may be another:
  // with 3, 5, 9 left, 4 lands on 5 and gives null.
  return it != entries_.end() && (*it)->id == sequence.id ? it->get() : nullptr;
}

bool SequenceScheduler::Alive(const Entry& e) { return e.owner && e.body; }

bool SequenceScheduler::IsRunning(SequenceHandle sequence) const {
  const Entry* e = Find(sequence);
  return e && !e->finished && !e->stopped;
}

size_t SequenceScheduler::RunningCount(const Component* owner) const {
  size_t n = 0;
  for (const auto& e : entries_) n += !e->finished && !e->stopped && (!owner || e->owner.Id() == owner->Id());
  return n;
}

void SequenceScheduler::Run(Entry& e) {
  for (;;) {
    if (e.finished) return;
    if (!Alive(e)) {
      Finish(e, false);
      return;
    }
    e.running = true;
    e.coroutine.resume();
    e.running = false;
    // A stop requested during the resume takes effect here, and counts as not completed even if
    // the coroutine also reached its end.
    if (e.stopped || e.coroutine.done()) {
      Finish(e, !e.stopped);
      return;
    }
    if (Arm(e)) return;
  }
}

// Records what the sequence now waits for. False when that wait is already over (resume at once).
bool SequenceScheduler::Arm(Entry& e) {
  auto& promise = e.coroutine.promise();
  e.wait = promise.wait;
  e.armedFrame = time_.frameCount;
  e.armedStep = time_.physicsStepCount;
  e.armedPass = endOfFramePass_;
  switch (e.wait) {
    case WaitKind::Seconds:
      e.wake = time_.time + promise.seconds;
      return true;
    case WaitKind::Until:
      e.until = std::move(promise.until);
      return true;
    case WaitKind::Running:
      if (!IsRunning(promise.target)) return false;
      e.waitingOn = promise.target.id;
      return true;
    case WaitKind::Nested: {
      Coroutine child = std::exchange(promise.nested, {});
      if (!child) return false;
      // The code just run may have destroyed the owner or body; returning false sends Run back to
      // its alive check, which finishes this entry.
      if (!Alive(e)) {
        child.destroy();
        return false;
      }
      Entry& c = Add(e.owner, child, e.body);
      // The child runs right here, up to its first lasting wait; if it ends within that, the
      // parent goes on without losing a frame.
      Run(c);
      // The child may have stopped this sequence while it ran.
      if (e.finished) return true;
      if (c.finished) return false;
      e.waitingOn = c.id;
      return true;
    }
    default:
      return true;
  }
}

void SequenceScheduler::Finish(Entry& e, bool completed) {
  if (e.coroutine) e.coroutine.destroy();
  // Cleared so that the destructor does not destroy the coroutine a second time.
  e.coroutine = {};
  e.finished = true;
  e.until = nullptr;
  // Run may append entries, hence the index and the size read anew on each turn.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& w = *entries_[i];
    if (w.finished || w.waitingOn != e.id) continue;
    w.waitingOn = 0;
    if (completed) {
      Run(w);
    } else {
      w.wait = WaitKind::Frame;
      w.armedFrame = time_.frameCount;
    }
  }
}

void SequenceScheduler::Stop(SequenceHandle sequence) {
  Entry* e = Find(sequence);
  if (!e || e->finished || e->stopped) return;
  e->stopped = true;
  // A coroutine must not be destroyed while it executes, so a running one is only flagged and Run
  // finishes it at its next suspension. A child this sequence waits for is left running.
  if (!e->running) Finish(*e, false);
}

void SequenceScheduler::StopAll(const Component& owner) {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.owner.Id() == owner.Id()) Stop({e.id});
  }
}

void SequenceScheduler::EndWith(const Component& component) {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && (e.owner.Id() == component.Id() || e.body.Id() == component.Id())) Stop({e.id});
  }
}

void SequenceScheduler::ResumeFramePass() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running || e.waitingOn) continue;
    if (!Alive(e)) {
      Finish(e, false);
      continue;
    }
    // A sequence armed this frame sits it out: a zero-second wait set in frame 10 is already due
    // but resumes in frame 11.
    if (e.armedFrame >= time_.frameCount) continue;
    bool ready = false;
    switch (e.wait) {
      case WaitKind::Frame:
        ready = true;
        break;
      // NOTE: the tolerance absorbs the rounding of summed frame times (60 x 1/60 s is not exactly 1 s).
      case WaitKind::Seconds:
        ready = time_.time + 1e-6 >= e.wake;
        break;
      case WaitKind::Until:
        ready = e.until && e.until();
        break;
      default:
        break;
    }
    if (ready) Run(e);
  }
}

void SequenceScheduler::ResumePhysicsPass() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running || e.wait != WaitKind::PhysicsStep || e.armedStep >= time_.physicsStepCount) continue;
    if (Alive(e))
      Run(e);
    else
      Finish(e, false);
  }
}

void SequenceScheduler::ResumeEndOfFramePass() {
  // Counted up before the loop: a sequence armed earlier, at pass 4, sees 5 and resumes, while one
  // arming during this pass records 5 and waits for 6.
  ++endOfFramePass_;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running || e.wait != WaitKind::EndOfFrame || e.armedPass >= endOfFramePass_) continue;
    if (Alive(e))
      Run(e);
    else
      Finish(e, false);
  }
}

// Erasing keeps the order of ids that Find's search relies on. A pass or Run in progress would be
// left with bad indices or references.
void SequenceScheduler::Compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

}  // namespace sg
