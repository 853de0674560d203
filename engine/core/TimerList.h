// The timers of every component (Component::Invoke and friends): calls after a delay or at a period, in
// scaled seconds, checked once a frame by RunDue. Each timer fires at most once a frame and never in the
// frame it was set.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace sg {

class Component;
struct FrameTime;

class TimerList {
 public:
  explicit TimerList(const FrameTime& time) : time_(time) {}

  // period < 0: once. The callback runs only while the owner exists.
  void Add(Component& owner, std::string method, std::function<void()> callback, float delay, float period);
  // Cancels the owner's timers; with a method name, only those set by name for that method.
  void Cancel(const Component& owner, std::string_view method = {});
  bool Has(const Component& owner, std::string_view method = {}) const;
  void RunDue();

 private:
  struct Timer {
    Handle<Component> owner;
    std::string method;
    std::function<void()> callback;
    double due = 0.0;
    double period = -1.0;
    uint64_t armedFrame = 0;
    bool cancelled = false;
  };
  static bool Matches(const Timer& t, const Component& owner, std::string_view method);

  const FrameTime& time_;
  std::vector<Timer> timers_;
};

}  // namespace sg
