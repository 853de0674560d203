// The sixteen missions as GameController stages and launches them: which component runs each mission key,
// where it sits (the main camera or the seagull), its start method, and the staging steps (gravity,
// seagull and camera placement) run in order when the mission is staged.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/MathTypes.h"

namespace sg {

class Component;
class Engine;
class GameController;

struct StageStep {
  enum Kind {
    Gravity,          // world gravity (0, value.y, 0)
    EnableMission,    // switch the mission's component on
    SeagullAt,        // the seagull at marker `name`
    RigPosition,      // the camera rig's world position = value
    RigPositionOf,    // the camera rig's world position = marker `name`'s
    FollowDistance,   // the rig's defaultDistance = value
    FollowTarget,     // the rig follows the object named `name`
    FollowSpeed,      // the rig's speed = value.x
    FollowOff,        // the rig's SmoothFollow switched off
    RigAt,            // the rig placed at marker `name`
    CameraPosition,   // the main camera's local position = value
    CameraAngles,     // the main camera's local rotation angles = value
    ShowSortItems,    // children 0..3 of child `kind` of the object named "SortItemsGame" shown
  };
  Kind kind;
  Vec3 value{0.0f};
  std::string_view name;
};

struct MissionEntry {
  std::string_view key;          // "PoopGame", ...
  std::string_view component;    // registered type of the mission's component
  bool onSeagull = false;        // on the seagull (Player) rather than on the main camera
  std::string_view startMethod;  // called by the second press of start
  std::vector<StageStep> steps;
};

// Null for a key that is not a mission.
const MissionEntry* FindMission(std::string_view key);

// Runs the entry's staging steps; `mission` is its component, found by the caller.
void StageMission(Engine& engine, GameController& controller, const MissionEntry& entry, Component& mission);

}  // namespace sg
