#include "tests/game/people/PeopleFixture.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "game/common/SaveKeys.h"

namespace sg::people_test {

void PeopleTestDrinkCue::ChangeText() { cues.push_back(GetEngine().time.time); }

// These names are the JSON keys the tests fill in; `touches` is left out, so it starts at 0
// whatever the scene says.
SG_REGISTER_COMPONENT(PeopleTestMission, t) {
  t.Field("key", &PeopleTestMission::key);
  t.Field("PA", &PeopleTestMission::PA);
  t.Field("body", &PeopleTestMission::body);
  t.Field("face", &PeopleTestMission::face);
}

SG_REGISTER_COMPONENT(PeopleTestRing, t) {}

SG_REGISTER_COMPONENT(PeopleTestDrinkCue, t) { t.Method("ChangeText", &PeopleTestDrinkCue::ChangeText); }

json Animator(const std::vector<std::string>& flags) {
  json parameters = {{"MoveSpeed", 0.0}};
  for (const std::string& f : flags) parameters[f] = false;
  return Comp("AnimationController", {{"parameters", parameters}});
}

json PersonGroup(std::string name, int count, json peopleFields, json modelComponents) {
  json children = json::array();
  for (int i = 0; i < count; ++i) {
    // Stand needs at least three children: a count of 4 gives Base, Model1, Model2, Stand, while 2
    // gives just Base and Model1.
    const bool last = count >= 3 && i == count - 1;
    if (i == 0) {
      children.push_back(Obj("Base"));
    } else if (last) {
      children.push_back(Obj("Stand"));
    } else {
      // A fresh copy for each model; appending to the shared array would give later models several
      // AnimationControllers.
      json components = modelComponents;
      components.push_back(Animator());
      json model = Obj("Model" + std::to_string(i), Vec3(0.0f), components);
      model["active"] = i == 1;
      children.push_back(model);
    }
  }
  return Obj(name, Vec3(0.0f), {Comp("PeopleScript", std::move(peopleFields))}, children);
}

json SinglePerson(std::string name, json peopleFields) {
  json skin = Comp("SkinnedMeshRenderer",
                   {{"materials", {{{"color", "#3366cc"}}, {{"color", "#ffffff"}, {"mainTexture", "face_1"}}}}});
  json model = Obj("Model", Vec3(0.0f), {Animator({"Lose", "Phone", "Wave", "Sit"})},
                   {Obj("Head"), Obj("Body", Vec3(0.0f), {skin})});
  // The person's own AnimationController declares no "Lose", unlike the model's, so a hit's
  // reaction is expected on the model alone.
  json person = Obj(name, Vec3(0.0f),
                    {Comp("PeopleScript", std::move(peopleFields)), Animator({"Phone", "Wave", "Sit"}),
                     Comp("RigidBody", {{"isKinematic", true}, {"useGravity", false}}),
                     Comp("BoxCollider", {{"size", {1.0, 2.0, 1.0}}, {"center", {0.0, 1.0, 0.0}}})},
                    {model, Obj("Shadow")});
  person["tag"] = "People";
  person["layer"] = 11;
  return person;
}

std::string MissionScene(std::string_view missionKey, json objects, json cameraComponents) {
  // The menu's four day boxes (child 0 today, child 1 / child 0 label, child 2 done), so the controller
  // has a week to show.
  json days = json::array();
  json boxes = json::array();
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Day" + std::to_string(i + 1);
    boxes.push_back(Obj(name, Vec3(0.0f), json::array(),
                        {Obj("Today"), Obj("Label", Vec3(0.0f), json::array(), {Obj("Text")}), Obj("Done")}));
    days.push_back(Ref("Menu/" + name));
  }
  json camera = Obj(
      "Main Camera", {0.0f, 10.0f, -20.0f},
      {Comp("Camera"), Comp("GameController",
                            {{"miniGames", {std::string(missionKey)}}, {"Games", {Ref("Missions")}}, {"Day", days}})});
  for (json& c : cameraComponents) camera["components"].push_back(std::move(c));
  camera["tag"] = "MainCamera";
  json container = Obj("Missions", Vec3(0.0f), json::array(), {Obj("Variant")});
  container["active"] = false;
  json all = json::array({camera, container, Obj("Menu", Vec3(0.0f), json::array(), boxes)});
  for (json& o : objects) all.push_back(std::move(o));
  return SceneText(all);
}

// The tutorial flag goes into the save before the load, so the first frame already finds it there.
// A failed load returns from here only; the calling test goes on.
void Load(TestGame& game, const std::string& scene) {
  game.save.SetInt(save_keys::kTuto, 1);
  ASSERT_EQ(game.LoadInline(scene), "");
  game.RunFrames(1);
}

}  // namespace sg::people_test
