#include "game/game_flow/MissionTable.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/SceneLookup.h"
#include "game/seagull/SmoothFollow.h"

namespace sg {
namespace {

using S = StageStep;

StageStep Gravity(float g) { return {S::Gravity, {0.0f, g, 0.0f}, {}}; }
StageStep Enable() { return {S::EnableMission, {}, {}}; }
StageStep SeagullAt(std::string_view marker) { return {S::SeagullAt, {}, marker}; }
StageStep Distance(Vec3 d) { return {S::FollowDistance, d, {}}; }
StageStep Follow(std::string_view name) { return {S::FollowTarget, {}, name}; }
StageStep FollowOff() { return {S::FollowOff, {}, {}}; }
StageStep RigAt(std::string_view marker) { return {S::RigAt, {}, marker}; }

const std::vector<MissionEntry>& Missions() {
  static const std::vector<MissionEntry> missions{
      {"PoopGame", "PoopGame", false, "StartGame", {Gravity(-1), Enable(), SeagullAt("PoopPlayerPos")}},
      {"StealGame", "MoveOnPathScript", true, "StartLevel", {Enable(), Gravity(-10), SeagullAt("StealPlayerPos")}},
      {"DrinkGame", "DrinkGame", true, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("DrinkPlayerPos"), {S::RigPosition, {9.0f, 42.0f, 80.0f}, {}},
        Distance({2.52f, 1.44f, -1.43f}), Follow("DrinkPos"), {S::CameraPosition, {-0.15f, 0.35f, 0.24f}, {}},
        {S::CameraAngles, {-9.0f, 0.0f, 0.0f}, {}}}},
      {"FlyGame", "FlyGame", true, "StartLevel", {Gravity(-1), Enable()}},
      {"BoatGame", "BoatGame", true, "StartLevel", {Gravity(-10), Enable()}},
      {"LoveGame", "LoveGame", false, "StartLevel",
       {Enable(), Gravity(-1), SeagullAt("LovePlayerPos"), Distance({2.52f, 1.44f, -1.43f}), Follow("LovePos"),
        {S::CameraAngles, {-9.0f, 0.0f, 0.0f}, {}}}},
      {"FightGame", "FightGame", false, "StartLevel",
       {Enable(), Gravity(-1), SeagullAt("FightPlayerPos"), Distance({3.28f, 1.44f, -2.33f}), Follow("FightPos")}},
      {"BananaGame", "BananaGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("BananaPlayerPos"), Distance({4.43f, 1.44f, -1.53f}),
        {S::RigPositionOf, {}, "BananaPlayerPos"}, Follow("BananaPos")}},
      {"CanonGame", "CanonGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("CanonPlayerPos"), FollowOff(), RigAt("CamCanonPos")}},
      {"ChaseCrowGame", "ChaseCrow", true, "StartLevel", {Gravity(-1), Enable()}},
      {"SavePeopleGame", "SavePeopleGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("SavePlayerPos"), FollowOff(), RigAt("CamSavePos")}},
      {"ThrowPoopGame", "ThrowPoopGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("ThrowPoopPlayerPos"), FollowOff(), RigAt("CamThrowPoopPos")}},
      {"MoveObjectsGame", "MoveObjectsGame", true, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("MoveObjectsPlayerPos"), FollowOff(), RigAt("CamMoveObjectsPos")}},
      {"SortItemsGame", "SortItemsGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("SortItemsPlayerPos"), FollowOff(), RigAt("SortItemsCamPos"),
        {S::ShowSortItems, {}, {}}}},
      {"GiveFoodGame", "GiveFoodGame", false, "StartLevel",
       {Enable(), Gravity(-10), SeagullAt("GiveFoodPlayerPos"), FollowOff(), RigAt("GiveFoodCamPos")}},
      {"EscapeGame", "EscapeGame", true, "StartLevel",
       {Enable(), SeagullAt("EscapePlayerPos"), Follow("EscapeGamePos"), {S::FollowSpeed, {10.0f, 0.0f, 0.0f}, {}},
        Gravity(-10)}},
  };
  return missions;
}

void RunStep(Engine& engine, GameController& controller, const StageStep& step, Component& mission) {
  SceneObject* camera = &controller.Object();
  SceneObject* rigObject = camera->Parent();
  SmoothFollow* rig = rigObject ? rigObject->GetComponent<SmoothFollow>() : nullptr;
  SceneObject* seagull = controller.Player.Get();
  switch (step.kind) {
    case S::Gravity: SetGravity(engine, step.value); break;
    case S::EnableMission: mission.SetEnabled(true); break;
    case S::SeagullAt: if (seagull) PlaceAtMarker(engine, *seagull, step.name); break;
    case S::RigPosition: if (rigObject) rigObject->transform.SetPosition(step.value); break;
    case S::RigPositionOf:
      if (SceneObject* marker = engine.Find(step.name); marker && rigObject)
        rigObject->transform.SetPosition(marker->transform.Position());
      break;
    case S::FollowDistance: if (rig) rig->defaultDistance = step.value; break;
    case S::FollowTarget: if (rig) rig->Target = engine.Find(step.name); break;
    case S::FollowSpeed: if (rig) rig->speed = step.value.x; break;
    case S::FollowOff: if (rig) rig->SetEnabled(false); break;
    case S::RigAt: if (rigObject) PlaceAtMarker(engine, *rigObject, step.name); break;
    case S::CameraPosition: camera->transform.localPosition = step.value; break;
    case S::CameraAngles: camera->transform.SetLocalEulerAngles(step.value); break;
    case S::ShowSortItems:
      if (SceneObject* sort = engine.Find("SortItemsGame"); sort && controller.kind < sort->ChildCount()) {
        SceneObject* variant = sort->Child(controller.kind);
        for (int i = 0; i < 4 && i < variant->ChildCount(); ++i) variant->Child(i)->SetActive(true);
      }
      break;
  }
}

}  // namespace

const MissionEntry* FindMission(std::string_view key) {
  for (const MissionEntry& entry : Missions())
    if (entry.key == key) return &entry;
  return nullptr;
}

void StageMission(Engine& engine, GameController& controller, const MissionEntry& entry, Component& mission) {
  for (const StageStep& step : entry.steps) RunStep(engine, controller, step, mission);
}

}  // namespace sg
