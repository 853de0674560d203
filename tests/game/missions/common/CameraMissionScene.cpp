/*
 * Builds the text of a small test scene around one mission and drives it from outside.
 * CameraMissionScene gathers the root objects in a JSON array, taking the camera rig and the
 * canvas from two helpers, and turns the array into text. The parts find each other by name path,
 * so a Ref in one helper must match an Obj or UiElement built in another. The remaining functions
 * act on a TestGame: one writes save values, one presses start, one counts popups.
 */
#include "tests/game/missions/common/CameraMissionScene.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/MissionTable.h"
#include "tests/support/TestGame.h"

namespace sg::mission_test {
namespace {

using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;
using fixture::UiElement;

json CameraRig(const CameraMission& mission) {
  const size_t days = MissionKeys().size();  // every day of the cycle plays this mission
  // Both lists get one entry per day, so an index valid in one is valid in the other; for
  // "LoveGame" each entry pairs that key with "Games/LoveGame".
  json controller = Comp("GameController", {{"miniGames", json(std::vector<std::string>(days, mission.key))},
                                            {"Games", json(std::vector<json>(days, Ref("Games/" + mission.key)))},
                                            {"Player", Ref("SeagullModel")},
                                            {"StartGameButton", Ref("Canvas/StartButton")}});
  json ui = Comp("UIManager", {{"Canvas", Ref("Canvas")}, {"Perfect", Ref("Canvas/Perfect")}, {"words", {"Perfect!"}}});
  json components = {Comp("Camera"), controller, ui};
  // A null here means the mission sits on the seagull; pushing it would leave a null entry among
  // the camera's components.
  if (!mission.component.is_null()) components.push_back(mission.component);
  json camera = Obj("Main Camera", Vec3(0.0f), components);
  camera["tag"] = "MainCamera";
  return Obj("Main Camera Rig", {0, 3, -6},
             {Comp("SmoothFollow", {{"Target", Ref("SeagullModel")}, {"defaultDistance", {0, 1, -3}}, {"speed", 0}})},
             {camera});
}

json Canvas(const CameraMission& mission) {
  json start = UiElement("StartButton", {0, -520}, {500, 180},
                         {Comp("Image", {{"color", "#ff8f1f"}}),
                          Comp("Button", {{"component", "GameController"}, {"method", "StartGame"}})});
  json text = UiElement("Text", {0, 0}, {400, 100}, {Comp("Text")});
  json panel = UiElement("Panel", {0, 0}, {400, 100}, json::array(), {text});
  json praise = Hidden(UiElement("Perfect", {0, 0}, {400, 100}, json::array(), {panel}));
  json hud = {{"prefab", mission.hud}, {"overrides", mission.hudOverrides}, {"children", mission.hudChildren}};
  return Obj("Canvas", Vec3(0.0f), {Comp("Canvas")}, {start, praise, hud});
}

}  // namespace

std::string CameraMissionScene(const CameraMission& mission) {
  json objects = json::array();
  objects.push_back(CameraRig(mission));
  json seagull = {{"prefab", "Seagull"}, {"name", "SeagullModel"}, {"position", {0, 0, 0}}};
  if (!mission.seagullComponents.empty()) seagull["components"] = mission.seagullComponents;
  if (!mission.seagullChildren.empty()) seagull["children"] = mission.seagullChildren;
  objects.push_back(seagull);
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height the seagull is
  // placed at.
  objects.push_back(Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {200, 1, 200}}})}));
  objects.push_back(
      Obj("Games", Vec3(0.0f), json::array(), {Hidden(Obj(mission.key, Vec3(0.0f), json::array(), mission.variants))}));
  objects.push_back(Canvas(mission));
  for (const json& o : mission.extraObjects) objects.push_back(o);
  return fixture::SceneText(objects);
}

void LaunchMission(TestGame& game) {
  game.RunFrames(2);
  game.TapUi("StartButton");
}

// Writes save values only, so call it before loading the scene, which stages the mission from
// them.
void ReturningPlayer(TestGame& game, int day, const SaveKey& tutoKey, int stage) {
  for (const SaveKey& key : {save_keys::kTuto, save_keys::kTutoUIMenu, save_keys::kTutoMenu, save_keys::kWeek,
                             save_keys::kCredibilityLevel, save_keys::kRetry})
    game.save.SetInt(key, 1);
  game.save.SetInt(save_keys::kLevel, day);
  game.save.SetInt(save_keys::kDay, day);
  game.save.SetInt(save_keys::kCoinsEarned, 100);
  game.save.SetInt(save_keys::kCredibilityEarned, 50);
  game.save.SetInt(save_keys::kCredibilityTotalPoint, 50);
  // Written last, so `stage` wins even if `tutoKey` is one of the keys set to 1 above.
  game.save.SetInt(tutoKey, stage);
}

int PraiseCount(TestGame& game) {
  SceneObject* canvas = game.Find("Canvas");
  int count = 0;
  // Looks at direct children only; the template is named plain "Perfect" and is not counted.
  // Without a canvas the result is 0.
  for (int i = 0; canvas && i < canvas->ChildCount(); ++i) count += canvas->Child(i)->name == "Perfect(Clone)";
  return count;
}

}  // namespace sg::mission_test
