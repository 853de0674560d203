/*
 * Builds the text of a small scene around one launch mission and gives tests the steps to enter
 * and measure it. LaunchScene joins what CameraRig, Seagull and Canvas return with the layout's
 * world; these parts refer to one another by name or path, so a name changed in one function must
 * change in the others. ReturningPlayer fills the save, Start taps into the mission, and the
 * remaining functions count results, tap the joystick or measure a distance.
 */
#include "tests/game/missions/aim_launch/LaunchScene.h"

#include <algorithm>

#include "app/autoplay/LaunchSight.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/MissionTable.h"
#include "tests/support/TestGame.h"

namespace sg::launch_test {
namespace {

using fixture::Comp;
using fixture::Hidden;
using fixture::Obj;
using fixture::Ref;
using fixture::SceneText;
using fixture::UiElement;

json CameraRig(const LaunchLayout& layout) {
  const size_t days = MissionKeys().size();  // every day of the cycle plays this mission
  // Two lists of equal length with the same entry throughout, so whichever day the save holds, the
  // key and the Missions holder come out the same.
  json controller = Comp("GameController", {{"miniGames", json(std::vector<std::string>(days, layout.key))},
                                            {"Games", json(std::vector<json>(days, Ref("Missions")))},
                                            {"Player", Ref("SeagullModel")},
                                            {"StartGameButton", Ref("Canvas/StartButton")}});
  json ui = Comp("UIManager", {{"Canvas", Ref("Canvas")}, {"Perfect", Ref("Canvas/Perfect")}, {"words", {"Nice!"}}});
  json camera = Obj("Main Camera", Vec3(0.0f), {Comp("Camera", {{"fieldOfView", 55}}), controller, ui, layout.mission});
  camera["tag"] = "MainCamera";
  return Obj("Main Camera Rig", {0, 10, -20},
             {Comp("SmoothFollow", {{"Target", Ref("SeagullModel")}, {"defaultDistance", {0, 1, -3}}, {"speed", 10}})},
             {camera});
}

json Canvas(const LaunchLayout& layout) {
  json start = UiElement("StartButton", {0, -520}, {500, 180},
                         {Comp("Image", {{"color", "#ff8f1f"}}),
                          Comp("Button", {{"component", "GameController"}, {"method", "StartGame"}})});
  // A hidden template; Popups counts its clones by name and leaves this original out.
  json perfect = Hidden(UiElement("Perfect", {0, 0}, {400, 150}, json::array(),
                                  {UiElement("Bubble", {0, 0}, {400, 150}, json::array(),
                                             {UiElement("Word", {0, 0}, {400, 150}, {Comp("Text")})})}));
  json hud = {{"prefab", layout.hud}, {"name", layout.hud}};
  return Obj("Canvas", Vec3(0.0f), {Comp("Canvas")}, {start, hud, perfect});
}

json Seagull() {
  // Kinematic, so forces and hits do not move it. The box is 0.3 high around y = 0.15 and so
  // reaches down to 0, the top of the Ground in LaunchScene (-0.5 + 1 / 2).
  json seagull = Obj("SeagullModel", {0, 0, -30},
                     {Comp("RigidBody", {{"mass", 1}, {"isKinematic", true}}),
                      Comp("BoxCollider", {{"center", {0, 0.15, 0}}, {"size", {0.26, 0.3, 0.52}}})});
  seagull["tag"] = "Player";
  return seagull;
}

}  // namespace

std::string LaunchScene(const LaunchLayout& layout) {
  json objects = json::array();
  objects.push_back(CameraRig(layout));
  objects.push_back(Seagull());
  json variant = Obj("Variant0", Vec3(0.0f), json::array(), layout.world);
  // Both the holder and its variant start hidden, so nothing of the mission's world is active
  // until the game shows it.
  objects.push_back(Hidden(Obj("Missions", Vec3(0.0f), json::array(), {Hidden(variant), Hidden(Obj("Spare"))})));
  objects.push_back(Canvas(layout));
  objects.push_back(Obj("Trans", Vec3(0.0f), {Comp("Transition")}));
  objects.push_back(Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {120, 1, 120}}})}));
  for (const json& o : layout.extraObjects) objects.push_back(o);
  return SceneText(objects);
}

void ReturningPlayer(TestGame& game, const SaveKey& tutoKey, int tutoStage) {
  for (const SaveKey& key : {save_keys::kTuto, save_keys::kTutoUIMenu, save_keys::kTutoMenu, save_keys::kWeek,
                             save_keys::kCredibilityLevel, save_keys::kRetry})
    game.save.SetInt(key, 1);
  game.save.SetInt(save_keys::kLevel, 2);
  game.save.SetInt(save_keys::kDay, 2);
  game.save.SetInt(save_keys::kCoinsEarned, 100);
  game.save.SetInt(save_keys::kCredibilityEarned, 50);
  game.save.SetInt(save_keys::kCredibilityTotalPoint, 50);
  // Written last, so the given stage wins even if tutoKey is one of the keys set to 1 above.
  game.save.SetInt(tutoKey, tutoStage);
}

void Start(TestGame& game) {
  game.RunFrames(1);
  game.TapUi("StartButton");
  game.RunFrames(1);
}

int Popups(TestGame& game) {
  SceneObject* canvas = game.Find("Canvas");
  int count = 0;
  // Looks at direct children only, and a scene without a Canvas counts as 0.
  for (int i = 0; canvas && i < canvas->ChildCount(); ++i) count += canvas->Child(i)->name == "Perfect(Clone)";
  return count;
}

int MarkedPeople(TestGame& game) { return static_cast<int>(autoplay::MarkedPeople(game.engine).size()); }

void TapStick(TestGame& game, const Joystick& stick) {
  // A hold with no displacement: the stick is pressed and let go without being pulled.
  game.HoldJoystick(stick, Vec2(0.0f));
  game.PointerUp();
}

// An empty line gives 1e9, so a check for closeness fails instead of passing; a single point gives
// the distance to that point, as the loop does not run.
float GapToLine(Vec3 point, const std::vector<Vec3>& line) {
  float best = line.empty() ? 1e9f : glm::length(point - line.front());
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec3 a = line[i - 1], ab = line[i] - a;
    // Finds the nearest place on the segment: for a = (0, 0, 0), ab = (0, 0, 4) and the point (3,
    // 0, 5), 20 / 16 = 1.25 is clamped to 1, so the distance is to the segment's end, about 3.16.
    // Two equal points give 0 / 1e-9 = 0 instead of a division by zero, and the distance is to a.
    const float t = glm::clamp(glm::dot(point - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
    best = std::min(best, glm::length(point - (a + ab * t)));
  }
  return best;
}

}  // namespace sg::launch_test
