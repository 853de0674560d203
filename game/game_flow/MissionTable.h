// The missions as the game flow knows them, one row each: the component that runs the mission key,
// the object that carries it (the main camera or the seagull), its start method, how a lost attempt is
// retried, the staging steps (gravity, seagull and camera placement, the mission's own hook) run in order
// when it is staged, and what the townspeople do on its day.
//
// Everything the controller and the transitions do per mission comes from here: a new mission is its own
// files plus its row in MissionTable.cpp.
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
    Gravity,         // world gravity (0, value.y, 0)
    EnableMission,   // switch the mission's component on
    SeagullAt,       // the seagull at marker `name`
    RigPosition,     // the camera rig's world position = value
    RigPositionOf,   // the camera rig's world position = marker `name`'s
    FollowDistance,  // the rig's defaultDistance = value
    FollowTarget,    // the rig follows the object named `name`
    FollowSpeed,     // the rig's speed = value.x
    FollowOff,       // the rig's SmoothFollow switched off
    RigAt,           // the rig placed at marker `name`
    CameraPosition,  // the main camera's local position = value
    CameraAngles,    // the main camera's local rotation angles = value
    MissionHook,     // the mission's own staging: its registered method `name` called on its component
  };
  Kind kind;
  Vec3 value{0.0f};
  std::string_view name;
};

// What every townsperson (PeopleScript) does on the mission's day.
struct PeopleRole {
  enum Start {
    Stand,          // nothing at start
    ShowOne,        // one model of the group shown (ChoosePeople)
    LookAround,     // one model shown, then looking around until caught
    Pinned,         // one model shown, its body frozen in place
    Seated,         // one model shown, seated in its boat
    IdlePose,       // one of its Anim poses on the person itself
    IdlePoseModel,  // one of its Anim poses on child 0, the animated model
  };
  enum Reach {
    Untouched,  // trigger entries do nothing
    Rescued,    // a rescue ring tagged `reachedBy` saves the person
    Soiled,     // a projectile tagged `reachedBy` soils the person
  };
  Start atStart = Stand;
  bool chases = false;  // StartGame sets it chasing the seagull; standing, it shows no walk
  Reach reached = Untouched;
  std::string_view reachedBy{};
};

struct MissionEntry {
  std::string_view key;                         // "PoopGame", ...
  std::string_view component;                   // registered type of the mission's component
  bool onSeagull = false;                       // on the seagull (Player) rather than on the main camera
  std::string_view startMethod = "StartLevel";  // called by the second press of start
  // Called on the component when the closing transition ends after a loss, to retry inside the scene
  // without a reload. Empty: a lost attempt reloads the scene, as after a win.
  std::string_view retryMethod{};
  std::vector<StageStep> steps;
  PeopleRole people{};

  bool RetriesInPlace() const { return !retryMethod.empty(); }
};

// Null for a key that is not a mission.
const MissionEntry* FindMission(std::string_view key);
// Every mission key, in the table's order (the game's rows, then the added ones in the order added).
std::vector<std::string_view> MissionKeys();

// Adds a row after the game's own, for a mission whose sources live outside the game (a test's fixture
// mission); everything above then answers for it like any other. The views it holds must outlive the row.
// Refused (false, with a log line) for a key the table already has.
// NOTE: rows found earlier stay valid while rows are added or removed; a removed row's pointer does not.
bool AddMission(MissionEntry entry);
// Takes out a row that AddMission added; the game's own rows cannot be taken out (false).
bool RemoveMission(std::string_view key);

// The mission's component on the object the row names (the controller's own object or its Player); null
// when that object has none (a mission not built into this game yet, or a scene without it).
Component* MissionComponent(GameController& controller, const MissionEntry& entry);

// Runs the entry's staging steps; `mission` is its component.
void StageMission(Engine& engine, GameController& controller, const MissionEntry& entry, Component& mission);

}  // namespace sg
