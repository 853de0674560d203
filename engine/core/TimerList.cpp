/*
 * Holds delayed and repeating callbacks in one list; RunDue calls those whose time has come.
 * Cancelling only flags a timer, and RunDue erases the flagged ones after its loop, so callbacks
 * may add or cancel timers while it runs.
 */
#include "engine/core/TimerList.h"

#include "engine/core/Component.h"
#include "engine/core/FrameTime.h"

namespace sg {

void TimerList::Add(Component& owner, std::string method, std::function<void()> callback, float delay, float period) {
  Timer t;
  t.owner = &owner;
  t.method = std::move(method);
  t.callback = std::move(callback);
  t.due = time_.time + delay;
  t.period = period;
  t.armedFrame = time_.frameCount;
  timers_.push_back(std::move(t));
}

bool TimerList::Matches(const Timer& t, const Component& owner, std::string_view method) {
  return !t.cancelled && t.owner.Id() == owner.Id() && (method.empty() || t.method == method);
}

void TimerList::Cancel(const Component& owner, std::string_view method) {
  for (Timer& t : timers_)
    if (Matches(t, owner, method)) t.cancelled = true;
}

bool TimerList::Has(const Component& owner, std::string_view method) const {
  for (const Timer& t : timers_)
    if (Matches(t, owner, method) && t.owner) return true;
  return false;
}

void TimerList::RunDue() {
  const size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    Timer& t = timers_[i];
    if (t.cancelled || !t.owner) {
      t.cancelled = true;
      continue;
    }
    if (t.armedFrame >= time_.frameCount || t.due > time_.time + 1e-6) continue;
    if (t.period < 0.0) {
      // Flagged before the call, so Has no longer reports this timer from within its own callback.
      t.cancelled = true;
    } else {
      // Counting from the old due time keeps the rhythm: with due 1.0, period 0.5 and a call at
      // 1.02, the next is due at 1.5, not 1.52.
      t.due += t.period;
      t.armedFrame = time_.frameCount;
    }
    // NOTE: the callback may add timers and so move this vector; call a copy.
    auto callback = t.callback;
    callback();
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace sg
