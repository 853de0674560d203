// A thrown rescue ring of the save-people mission. The throw switches it on; 2 s later a ring that has
// reached nobody goes inert: its own collider (the one people are reached by) goes off and its first
// child hides. A ring a person has caught (ReachedPerson, from PeopleScript) keeps both and stays.
// NOTE: a ring lies on the water by a collider of a later child, so going inert does not sink it.
#pragma once

#include "engine/core/Component.h"
#include "game/people/RescueRing.h"

namespace sg {

class BuoyScript : public Component, public RescueRing {
 public:
  static constexpr float kTimeout = 2.0f;  // seconds from the throw

  bool isTouch = false;  // a person has caught this ring

  void ReachedPerson() override { isTouch = true; }
  Sequence Timeout();

  void OnEnable() override;
};

}  // namespace sg
