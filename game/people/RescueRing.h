// A thrown rescue ring as the person it reaches sees it. The save-people mission's ring component
// (BuoyScript) implements it: ReachedPerson sets its isTouch, so the ring keeps its collider and stays.
#pragma once

namespace sg {

class RescueRing {
 public:
  virtual ~RescueRing() = default;

  // A person caught this ring.
  virtual void ReachedPerson() = 0;
};

}  // namespace sg
