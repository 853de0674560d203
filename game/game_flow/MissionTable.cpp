/*
 * Holds the missions as data and stages them. A row ties a mission key to the component that runs
 * it and to an ordered list of steps, which StageMission plays one by one through RunStep on the
 * seagull, the camera, its rig, the gravity and the mission itself. A caller finds the row with
 * FindMission, resolves its component with MissionComponent, then passes both to StageMission.
 * Lookups cover the fixed rows and a second list that AddMission and RemoveMission change at run
 * time; the fixed rows are const and stay as built.
 */
#include "game/game_flow/MissionTable.h"

#include <list>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/game_flow/SmoothFollow.h"

namespace sg {
namespace {

using S = StageStep;
using P = PeopleRole;

// These builders pack their argument into the step's one vector or its name, and RunStep must
// unpack it the same way: Gravity(-10) becomes {0, -10, 0}, a downward pull. Names are taken as
// views, so pass string literals or other text that outlives the table.
StageStep Gravity(float g) { return {S::Gravity, {0.0f, g, 0.0f}, {}}; }
StageStep Enable() { return {S::EnableMission, {}, {}}; }
StageStep SeagullAt(std::string_view marker) { return {S::SeagullAt, {}, marker}; }
StageStep Distance(Vec3 d) { return {S::FollowDistance, d, {}}; }
StageStep Follow(std::string_view name) { return {S::FollowTarget, {}, name}; }
StageStep FollowOff() { return {S::FollowOff, {}, {}}; }
StageStep RigAt(std::string_view marker) { return {S::RigAt, {}, marker}; }

// A fixed point written in the row, while RigPositionOf reads its marker's position when the step
// runs.
StageStep RigPosition(Vec3 p) { return {S::RigPosition, p, {}}; }
StageStep RigPositionOf(std::string_view marker) { return {S::RigPositionOf, {}, marker}; }
// The speed travels in x, the only part RunStep reads back.
StageStep Speed(float speed) { return {S::FollowSpeed, {speed, 0.0f, 0.0f}, {}}; }
StageStep CameraPosition(Vec3 p) { return {S::CameraPosition, p, {}}; }
StageStep CameraAngles(Vec3 a) { return {S::CameraAngles, a, {}}; }
StageStep Hook(std::string_view method) { return {S::MissionHook, {}, method}; }

// Built on the first call, so it doesn't depend on the initialisation order of other files'
// statics. The order inside .steps is the order of execution: PoopGame has its gravity of -1
// before its component is enabled, StealGame is enabled first and gets -10 after.
const std::vector<MissionEntry>& Missions() {
  static const std::vector<MissionEntry> missions{
      {.key = "PoopGame",
       .component = "PoopGame",
       .startMethod = "StartGame",
       .retryMethod = "RetryFall",
       .steps = {Gravity(-1), Enable(), SeagullAt("PoopPlayerPos")},
       .people = {.atStart = P::IdlePose}},
      {.key = "StealGame",
       .component = "MoveOnPathScript",
       .onSeagull = true,
       .steps = {Enable(), Gravity(-10), SeagullAt("StealPlayerPos")},
       .people = {.atStart = P::LookAround}},
      {.key = "DrinkGame",
       .component = "DrinkGame",
       .onSeagull = true,
       .steps = {Enable(), Gravity(-10), SeagullAt("DrinkPlayerPos"), RigPosition({9.0f, 42.0f, 80.0f}),
                 Distance({2.52f, 1.44f, -1.43f}), Follow("DrinkPos"), CameraPosition({-0.15f, 0.35f, 0.24f}),
                 CameraAngles({-9.0f, 0.0f, 0.0f})},
       .people = {.atStart = P::ShowOne}},
      {.key = "FlyGame", .component = "FlyGame", .onSeagull = true, .steps = {Gravity(-1), Enable()}},
      {.key = "BoatGame",
       .component = "BoatGame",
       .onSeagull = true,
       .steps = {Gravity(-10), Enable()},
       .people = {.atStart = P::Seated}},
      {.key = "LoveGame",
       .component = "LoveGame",
       .steps = {Enable(), Gravity(-1), SeagullAt("LovePlayerPos"), Distance({2.52f, 1.44f, -1.43f}), Follow("LovePos"),
                 CameraAngles({-9.0f, 0.0f, 0.0f})}},
      {.key = "FightGame",
       .component = "FightGame",
       .steps = {Enable(), Gravity(-1), SeagullAt("FightPlayerPos"), Distance({3.28f, 1.44f, -2.33f}),
                 Follow("FightPos")}},
      {.key = "BananaGame",
       .component = "BananaGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("BananaPlayerPos"), Distance({4.43f, 1.44f, -1.53f}),
                 RigPositionOf("BananaPlayerPos"), Follow("BananaPos")}},
      {.key = "CanonGame",
       .component = "CanonGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("CanonPlayerPos"), FollowOff(), RigAt("CamCanonPos")},
       .people = {.atStart = P::IdlePose}},
      {.key = "ChaseCrowGame", .component = "ChaseCrow", .onSeagull = true, .steps = {Gravity(-1), Enable()}},
      {.key = "SavePeopleGame",
       .component = "SavePeopleGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("SavePlayerPos"), FollowOff(), RigAt("CamSavePos")},
       .people = {.atStart = P::Pinned, .reached = P::Rescued, .reachedBy = "SaveRing"}},
      {.key = "ThrowPoopGame",
       .component = "ThrowPoopGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("ThrowPoopPlayerPos"), FollowOff(), RigAt("CamThrowPoopPos")},
       .people = {.atStart = P::IdlePoseModel, .reached = P::Soiled, .reachedBy = "PoopProj"}},
      {.key = "MoveObjectsGame",
       .component = "MoveObjectsGame",
       .onSeagull = true,
       .steps = {Enable(), Gravity(-10), SeagullAt("MoveObjectsPlayerPos"), FollowOff(), RigAt("CamMoveObjectsPos")}},
      {.key = "SortItemsGame",
       .component = "SortItemsGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("SortItemsPlayerPos"), FollowOff(), RigAt("SortItemsCamPos"),
                 Hook("ShowItems")}},
      {.key = "GiveFoodGame",
       .component = "GiveFoodGame",
       .steps = {Enable(), Gravity(-10), SeagullAt("GiveFoodPlayerPos"), FollowOff(), RigAt("GiveFoodCamPos")}},
      {.key = "EscapeGame",
       .component = "EscapeGame",
       .onSeagull = true,
       .steps = {Enable(), SeagullAt("EscapePlayerPos"), Follow("EscapeGamePos"), Speed(10), Gravity(-10)},
       .people = {.atStart = P::ShowOne, .chases = true}},
  };
  return missions;
}

// A list, so that adding or removing a row leaves the others where FindMission found them.
std::list<MissionEntry>& AddedMissions() {
  // Lives as long as the process, so an added row outlasts scene loads until RemoveMission takes
  // it out.
  static std::list<MissionEntry> added;
  return added;
}

void RunStep(Engine& engine, GameController& controller, const StageStep& step, Component& mission) {
  // The controller sits on the camera, and the camera's parent is the rig that carries
  // SmoothFollow. Parent, follow component and seagull can each be null; the steps that need a
  // missing one do nothing, and the rest of the row still runs.
  SceneObject* camera = &controller.Object();
  SceneObject* rigObject = camera->Parent();
  SmoothFollow* rig = rigObject ? rigObject->GetComponent<SmoothFollow>() : nullptr;
  SceneObject* seagull = controller.Player.Get();
  switch (step.kind) {
    case S::Gravity:
      SetGravity(engine, step.value);
      break;
    case S::EnableMission:
      mission.SetEnabled(true);
      break;
    case S::SeagullAt:
      if (seagull) PlaceAtMarker(engine, *seagull, step.name);
      break;
    case S::RigPosition:
      if (rigObject) rigObject->transform.SetPosition(step.value);
      break;
    case S::RigPositionOf:
      // Copies the position alone, leaving the rig's rotation as it was; a marker that isn't found
      // leaves the rig in place.
      if (SceneObject* marker = engine.Find(step.name); marker && rigObject)
        rigObject->transform.SetPosition(marker->transform.Position());
      break;
    case S::FollowDistance:
      if (rig) rig->defaultDistance = step.value;
      break;
    case S::FollowTarget:
      // The lookup's result is assigned untested, so a name that isn't found replaces the previous
      // target instead of keeping it.
      if (rig) rig->Target = engine.Find(step.name);
      break;
    case S::FollowSpeed:
      if (rig) rig->speed = step.value.x;
      break;
    case S::FollowOff:
      // The rows that use this step put RigAt right after it, so the rig is placed with its follow
      // component already disabled.
      if (rig) rig->SetEnabled(false);
      break;
    case S::RigAt:
      if (rigObject) PlaceAtMarker(engine, *rigObject, step.name);
      break;
    case S::CameraPosition:
      // Relative to the rig, unlike the rig steps, which set the rig's own position: moving the
      // rig afterwards carries the camera along.
      camera->transform.localPosition = step.value;
      break;
    case S::CameraAngles:
      camera->transform.SetLocalEulerAngles(step.value);
      break;
    case S::MissionHook:
      // Called by name on the mission component. SortItemsGame puts its hook last, so "ShowItems"
      // runs once the mission is enabled and the seagull and rig steps are done.
      CallMethod(mission, step.name);
      break;
  }
}

}  // namespace

// Returns null for an unknown key. A pointer to a fixed row stays valid for good, one to an added
// row until that row is removed.
const MissionEntry* FindMission(std::string_view key) {
  for (const MissionEntry& entry : Missions())
    if (entry.key == key) return &entry;
  for (const MissionEntry& entry : AddedMissions())
    if (entry.key == key) return &entry;
  return nullptr;
}

// Fixed keys in table order, then added ones in the order they were added. The result holds views,
// not copies of the text.
std::vector<std::string_view> MissionKeys() {
  std::vector<std::string_view> keys;
  for (const MissionEntry& entry : Missions()) keys.push_back(entry.key);
  for (const MissionEntry& entry : AddedMissions()) keys.push_back(entry.key);
  return keys;
}

// Refusing a key found in either list keeps keys unique, so an added row can't replace a fixed
// one: adding "BoatGame" logs a warning and returns false.
bool AddMission(MissionEntry entry) {
  if (FindMission(entry.key)) {
    Log::Warning("mission table: a row for \"" + std::string(entry.key) + "\" exists already; the new one is left out");
    return false;
  }
  AddedMissions().push_back(std::move(entry));
  return true;
}

// Searches the added rows only, so a fixed key such as "BoatGame" returns false and stays. True
// means the list got shorter; pointers to the removed row are then dangling.
bool RemoveMission(std::string_view key) {
  std::list<MissionEntry>& added = AddedMissions();
  const auto before = added.size();
  added.remove_if([key](const MissionEntry& entry) { return entry.key == key; });
  return added.size() != before;
}

// The row decides which object is searched: the seagull or the controller's own. Test the result
// for null before handing it to StageMission, which takes a reference.
Component* MissionComponent(GameController& controller, const MissionEntry& entry) {
  return ComponentNamed(entry.onSeagull ? controller.Player.Get() : &controller.Object(), entry.component);
}

// Runs all the steps within this one call. The row is read by reference throughout, so a mission
// hook must not remove the row being staged.
void StageMission(Engine& engine, GameController& controller, const MissionEntry& entry, Component& mission) {
  for (const StageStep& step : entry.steps) RunStep(engine, controller, step, mission);
}

}  // namespace sg
