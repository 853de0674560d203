/*
 * Builds the poop mission's test scenes as JSON text and plays parts of them through the pointer.
 * Small builders return objects that refer to each other by path, and MissionScene joins them with
 * the PoopHud and PoopWorld prefabs into one scene. Several callers reach into the results by
 * index, so the order of components and children is part of what a builder promises. A test stores
 * the player with ReturningPlayer before it loads a scene, then can push the poop out and steer it
 * as it falls.
 */
#include "tests/game/missions/poop/PoopScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/MissionTable.h"
#include "game/missions/poop/PoopPusher.h"
#include "tests/support/TestGame.h"

namespace sg::poop_test {

namespace {

// The brace depth matters: the innermost pair is a key and its value, the next makes an object,
// and the third makes a list of one material. With one pair fewer, materials would be an object.
json Mesh(const std::string& shape, Vec3 size, const std::string& color) {
  return Comp("MeshRenderer",
              {{"mesh", shape}, {"meshSize", {size.x, size.y, size.z}}, {"materials", {{{"color", color}}}}});
}

// The argument lets two buttons share one method: Retry calls FailRetry with true and BackToMenu
// calls it with false.
json Button(const std::string& name, Vec2 position, const std::string& method, bool argument) {
  return UiElement(name, position, {500, 180},
                   {Comp("Image", {{"color", "#ff8f1f"}}),
                    Comp("Button", {{"component", "GameController"}, {"method", method}, {"boolArgument", argument}})});
}

// The children's order is start button, HUD, fail panel. MissionScene writes its needle override
// into child 1, so the HUD has to stay second.
json Canvas() {
  json fail = UiElement("Fail", {0, 0}, {1080, 1920},
                        {Comp("AnimationController", {{"states", {{{"name", "FailAnim"}, {"length", 0.5}}}}})},
                        {UiElement("Title", {0, 400}, {800, 200}), Button("Retry", {0, -200}, "FailRetry", true),
                         UiElement("Spare", {0, -400}, {10, 10}), Button("BackToMenu", {0, -600}, "FailRetry", false)});
  // PA belongs to the seagull, outside the HUD prefab, so the scene supplies the reference through
  // an override.
  json hud = {{"prefab", "PoopHud"},
              {"overrides", {{"PushGauge/Plunger", {{"fields", {{"PoopPusher", {{"PA", Ref("SeagullModel/PA")}}}}}}}}}};
  return Obj("Canvas", Vec3(0.0f), {Comp("Canvas")},
             {Button("StartButton", {0, -520}, "StartGame", false), hud, Hidden(fail)});
}

// The falling poop's joystick lives in the HUD, so this override needs Canvas() in the same scene
// for its path to lead anywhere.
json World() {
  return {{"prefab", "PoopWorld"},
          {"overrides",
           {{"FallPoop",
             {{"fields", {{"JoystickPlayerExample", {{"variableJoystick", Ref("Canvas/PoopHud/Joystick")}}}}}}}}}};
}

}  // namespace

// A bystander whose origin is at the feet: the collider and the body are 1.8 tall and centred at
// 0.9, so they span 0 to 1.8. The collider is a trigger, so it reports a hit without pushing the
// poop away.
json Person(const std::string& name, const PersonPlace& layout) {
  // The Win trigger has a transition, from Stand to Cheer. Idle and Lose exist as parameters, but
  // no state changes on them here.
  json animator = Comp(
      "AnimationController",
      {{"parameters", {{"Idle", false}, {"Lose", false}, {"Win", "trigger"}}},
       {"states",
        {{{"name", "Stand"}, {"loop", true}, {"length", 1}, {"transitions", {{{"to", "Cheer"}, {"trigger", "Win"}}}}},
         {{"name", "Cheer"}, {"loop", true}, {"length", 1}}}}});
  json person =
      Obj(name, layout.position,
          {Comp("RigidBody", {{"isKinematic", true}, {"useGravity", false}}),
           Comp("CapsuleCollider", {{"isTrigger", true}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}}),
           animator, Comp("PeopleScript", {{"Anim", {"Idle"}}, {"isFlat", layout.flat}})},
          {Obj("Feet"),
           Obj("Body", {0, 0.9f, 0},
               {Comp("SkinnedMeshRenderer", {{"mesh", "capsule"},
                                             {"meshSize", {0.6, 1.8, 0.6}},
                                             {"materials", {{{"color", "#3366cc"}}, {{"color", "#ffe0c0"}}}}})})});
  person["tag"] = "People";
  person["layer"] = 11;
  return person;
}

json Seagull(Vec3 position, float takeoffTime) {
  json animator = Comp("AnimationController", {{"parameters",
                                                {{"Turn", 0},
                                                 {"UpDown", 0},
                                                 {"Forward", 0},
                                                 {"IsGrounded", true},
                                                 {"IsFlying", false},
                                                 {"IsEating", false},
                                                 {"StandAndEat", false},
                                                 {"Soar", "trigger"},
                                                 {"Attack", "trigger"},
                                                 {"Hit", "trigger"}}},
                                               {"states", {{{"name", "Perched"}, {"loop", true}, {"length", 1}}}}});
  // Attach is the point the poop hangs from between its release and its drop, slightly below and
  // behind the seagull's origin.
  json poopHolder = Obj("PoopO", Vec3(0.0f), json::array(), {Obj("Tail"), Obj("Attach", {0, -0.15f, -0.1f})});
  // Neither plays on load nor emits over time: its particles come as one burst of 6 when something
  // starts it, and PoopPusher gets it as PA.
  json burst = Comp("ParticleSystem", {{"playOnAwake", false},
                                       {"looping", false},
                                       {"emissionRate", 0},
                                       {"burstCount", 6},
                                       {"startLifetime", 0.3},
                                       {"startSpeed", 1}});
  json seagull = Obj("SeagullModel", position,
                     {Comp("RigidBody", {{"mass", 1}, {"constraints", 112}}),
                      Comp("SphereCollider", {{"center", {0, 0.2, 0}}, {"radius", 0.2}}), animator,
                      Comp("SeagullCharacter", {{"takeoffTime", takeoffTime}}, false)},
                     {poopHolder, Hidden(Obj("Poop", {0, -0.1f, -0.1f}, {Mesh("sphere", Vec3(0.08f), "#6b4423")})),
                      Hidden(Obj("Vent")), Obj("PA", {0, 0, -0.15f}, {burst})});
  seagull["layer"] = 8;
  return seagull;
}

// The result is a rig with the camera as its only child. The camera's components are Camera,
// GameController, the caller's own, then the shake animation; MissionScene edits the controller as
// component 1, so new ones belong after it.
json CameraRig(json cameraComponents) {
  // miniGames and Games get one entry for each mission key, so the two lists stay equally long
  // when the table grows, and whatever day a test stores leads to this mission.
  const size_t days = MissionKeys().size();  // every day of the cycle plays the poop mission
  json controller = Comp("GameController", {{"miniGames", json(std::vector<std::string>(days, "PoopGame"))},
                                            {"Games", json(std::vector<json>(days, Ref("PoopContainer")))},
                                            {"Player", Ref("SeagullModel")}});
  json components = {Comp("Camera"), controller};
  for (json& c : cameraComponents) components.push_back(std::move(c));
  components.push_back(Comp(
      "AnimationController",
      {{"states", {{{"name", "Shake"}, {"loop", true}, {"length", 1}, {"procedural", "bob"}, {"amplitude", 0.01}}}}},
      false));
  json camera = Obj("Main Camera", Vec3(0.0f), components);
  camera["tag"] = "MainCamera";
  return Obj("Main Camera Rig", {0, 10, -20},
             {Comp("SmoothFollow", {{"Target", Ref("SeagullModel")}, {"defaultDistance", {0, 1, -3}}, {"speed", 10}})},
             {camera});
}

// An empty target or joystick leaves that field out altogether. EndCamera, PoopExplode and
// PoopExplodeSprite are only referred to here, so the scene has to hold them, as PushScene does.
// The model must stay child 0 and the rig child 1, since the release test reads them by index.
json FallingPoop(Vec3 position, bool gravity, const std::string& target, const std::string& joystick) {
  json control = Comp("JoystickPlayerExample", {{"speed", 0.05},
                                                {"EndCamera", Ref("EndCamera")},
                                                {"PoopExplode", Ref("PoopExplode")},
                                                {"PoopExplodeSprite", Ref("PoopExplodeSprite")},
                                                {"Poopface", "poop_face"},
                                                {"Poopbody", "poop_body"},
                                                {"LoseAnim", {"Lose"}}});
  if (!joystick.empty()) control["fields"]["variableJoystick"] = Ref(joystick);
  if (!target.empty()) control["fields"]["Target"] = Ref(target);
  json rig = Obj("Rig", Vec3(0.0f), {Comp("SmoothFollow", {{"Target", Ref("FallPoop")}, {"speed", 0}})},
                 {Obj("Lens"),
                  Obj("SpeedLines", Vec3(0.0f), {Comp("ParticleSystem", {{"emissionRate", 10}, {"startSpeed", 2}})})});
  return Obj("FallPoop", position,
             {Comp("RigidBody", {{"mass", 0.2}, {"useGravity", gravity}, {"constraints", 112}}), control},
             {Obj("Model", Vec3(0.0f), {Comp("SphereCollider", {{"radius", 0.08}})}), rig});
}

// The paths lead into Canvas/PoopHud, PoopWorld and PostProcessing, so this component suits a
// scene that has all three, as MissionScene does. PushScene writes a smaller one of its own.
json PoopGameComponent() {
  const std::string hud = "Canvas/PoopHud/";
  json emoji = json::array();
  for (int i = 0; i < 7; ++i) emoji.push_back("emoji_" + std::to_string(i));
  return Comp(
      "PoopGame",
      {{"Player", Ref("SeagullModel")},
       {"Vent", Ref("SeagullModel/Vent")},
       {"Jauge", Ref(hud + "Jauge")},
       {"Mot", Ref(hud + "Mot")},
       {"Poop", Ref("SeagullModel/Poop")},
       {"PushPoop", Ref(hud + "PushPoop")},
       {"FallPoop", Ref("PoopWorld/FallPoop")},
       {"PushJauge", Ref(hud + "PushGauge")},
       {"Joystick", Ref(hud + "Joystick")},
       {"PoopO", Ref("SeagullModel/PoopO")},
       {"Arrow", Ref("PoopWorld/Arrow")},
       {"Pos", Ref("PoopWorld/Pos")},
       {"Cercle", Ref("PoopWorld/Cercle")},
       {"Emoji", emoji},
       {"PPV", Ref("PostProcessing")},
       {"Tuto", {Ref(hud + "TutoStart"), Ref(hud + "TutoSteer"), Ref(hud + "TutoPush"), Ref(hud + "StopTap/TutoTap")}},
       {"StopTap", Ref(hud + "StopTap")}},
      false);
}

std::vector<PersonPlace> SquarePeople() {
  std::vector<PersonPlace> people;
  // Puts ten people one unit apart, x from -4.5 to 4.5, with z going through 6, 8 and 10. Person
  // 4, for example, stands at x -0.5 and z 8, since 4 % 3 is 1.
  for (int i = 0; i < 10; ++i) people.push_back({{-4.5f + static_cast<float>(i), 0.0f, 6.0f + 2.0f * (i % 3)}});
  // Person 7 would stand at x 2.5 and z 8; this takes it out of the rows to a place of its own
  // nearer the seagull's start.
  people[7].position = {0.8f, 0.0f, -1.0f};
  return people;
}

std::string MissionScene(const MissionLayout& layout) {
  json objects = json::array();
  json rig = CameraRig({PoopGameComponent()});
  // Camera is child 0 of the rig and GameController its component 1. The fields are filled in
  // before push_back, which copies the rig: a change made to it afterwards would not reach the
  // scene.
  json& controller = rig["children"][0]["components"][1]["fields"];
  controller["StartGameButton"] = Ref("Canvas/StartButton");
  controller["FailInterface"] = Ref("Canvas/Fail");
  controller["PPV"] = Ref("PostProcessing");
  objects.push_back(rig);
  objects.push_back(Seagull({0, 1, -30}, layout.takeoffTime));
  objects.push_back(Hidden(Obj("PoopContainer", Vec3(0.0f), json::array(), {Obj("Variant0")})));
  for (size_t i = 0; i < layout.people.size(); ++i)
    objects.push_back(Person("Person" + std::to_string(i), layout.people[i]));
  json world = World();
  objects.push_back(world);
  json canvas = Canvas();
  // Fixes the needle at a chosen height and stops it, so a tap on the gauge does not depend on
  // timing. The entry joins the plunger's override in the HUD and must be written before the
  // canvas is copied into the list.
  if (layout.needleFrozen)
    canvas["children"][1]["overrides"]["Jauge/Needle"] = {{"position", {0, layout.needleHeight, 0}},
                                                          {"fields", {{"PointerScript", {{"stop", true}}}}}};
  objects.push_back(canvas);
  objects.push_back(
      Obj("Trans", Vec3(0.0f),
          {Comp("Transition"),
           Comp("AnimationController",
                {{"defaultState", "Open"},
                 {"states",
                  {{{"name", "Open"}, {"length", 0.1}},
                   {{"name", "TransEnd"}, {"length", 0.5}, {"events", {{{"t", 0.5}, {"method", "LoadScene"}}}}},
                   {{"name", "TransStart"}, {"length", 0.5}}}}})}));
  // The box is 1 thick and centred at -0.5, so its top is at y 0, where the people's feet are. It
  // reaches 40 each way, which takes in the seagull's start at z -30.
  objects.push_back(Obj("Ground", {0, -0.5f, 0}, {Comp("BoxCollider", {{"size", {80, 1, 80}}})}));
  objects.push_back(Obj("PostProcessing", Vec3(0.0f), {Comp("PostProcessVolume")}));
  for (const json& o : layout.extraObjects) objects.push_back(o);
  return SceneText(objects);
}

// Writes the save of a player who is past the menu tutorials. Call it before loading the scene, as
// the pusher fixture does. Level and day both take `day`, while the week stays 1 whatever day is
// passed.
void ReturningPlayer(TestGame& game, int day, int tutoPoop, bool startAtOnce) {
  for (const SaveKey& key :
       {save_keys::kTuto, save_keys::kTutoUIMenu, save_keys::kTutoMenu, save_keys::kWeek, save_keys::kCredibilityLevel})
    game.save.SetInt(key, 1);
  game.save.SetInt(save_keys::kRetry, startAtOnce ? 1 : 0);
  game.save.SetInt(save_keys::kLevel, day);
  game.save.SetInt(save_keys::kDay, day);
  game.save.SetInt(save_keys::kCoinsEarned, 100);
  game.save.SetInt(save_keys::kCredibilityEarned, 50);
  game.save.SetInt(save_keys::kCredibilityTotalPoint, 50);
  game.save.SetInt(save_keys::kTutoPoop, tutoPoop);
}

// Comes to (540, 289). The point is fixed rather than worked out from the layout, so moving
// StartButton in Canvas() means changing it here too.
Vec2 StartButtonPoint() { return {540.0f, 960.0f - 671.0f}; }

// A point well above the middle of the screen. Pushing takes a finger here, so a press need not
// touch the plunger.
Vec2 OpenSky() { return {540.0f, 1500.0f}; }

// Holds one unbroken press, so a long push also sits through the red gauge, and `timeout` has to
// allow for that. Returns false at once if no active plunger is found; after a timeout it also
// returns false, with the finger lifted.
bool PushUntilReleased(TestGame& game, double timeout) {
  SceneObject* plunger = game.Find("Plunger");
  PoopPusher* pusher = plunger ? plunger->GetComponent<PoopPusher>() : nullptr;
  if (!pusher) return false;
  game.input.PointerPress(OpenSky());
  const bool released = game.RunUntil([&] { return pusher->finishPooping; }, timeout);
  game.PointerUp();
  return released;
}

// Steers by moving the finger inside the joystick area until EndCamera becomes active or the time
// is up. It returns nothing, and does nothing if the joystick or the poop is not showing, so the
// caller has to check the outcome itself.
void SteerToward(TestGame& game, const SceneObject& target, double timeout) {
  SceneObject* area = game.Find("Joystick");
  SceneObject* poop = game.Find("FallPoop");
  const Joystick* stick = area ? area->GetComponent<Joystick>() : nullptr;
  UiPlacement placement;
  if (!stick || !poop || !UiRect::Place(*area, placement)) return;
  const CanvasMapping mapping = CanvasMapping::ForScreen(game.engine.screenSize);
  const Vec2 centre = placement.Bounds().Centre();
  game.PointerDown(mapping.ToScreen(centre));
  // The deadline uses unscaled time, so slowed game time does not stretch it. The frame run in the
  // loop is what moves that clock on.
  const double end = game.engine.time.unscaledTime + timeout;
  while (game.engine.time.unscaledTime < end && !game.Find("EndCamera")) {
    const Vec3 d = target.transform.Position() - poop->transform.Position();
    // The poop moves by (-V, H) x speed along (x, z): H follows dz and V follows -dx.
    Vec2 axes{d.z, -d.x};
    // Far targets get full deflection and near ones a smaller push, which eases the poop in. With
    // d = (3, 0, 4) the axes (4, -3) shrink to (0.8, -0.6); with d = (0, 0, 0.5) they stay (0.5,
    // 0). Testing the length first also avoids normalizing a zero vector.
    if (glm::length(axes) > 1.0f) axes = glm::normalize(axes);
    // The offset is added in canvas units, where the radius is measured, and only the sum is
    // mapped to the screen.
    game.input.PointerMove(mapping.ToScreen(centre + axes * stick->Radius()));
    game.RunFrames(1);
  }
  game.PointerUp();
}

}  // namespace sg::poop_test
