#include "tests/game/people/PeopleFixture.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

namespace sg::people_test {

void PeopleTestDrinkCue::ChangeText() { cues.push_back(GetEngine().time.time); }

SG_REGISTER_COMPONENT(PeopleTestMission, t) {
  t.Field("key", &PeopleTestMission::key);
  t.Field("PA", &PeopleTestMission::PA);
  t.Field("body", &PeopleTestMission::body);
  t.Field("face", &PeopleTestMission::face);
}

SG_REGISTER_COMPONENT(PeopleTestRing, t) {}

SG_REGISTER_COMPONENT(PeopleTestDrinkCue, t) { t.Method("ChangeText", &PeopleTestDrinkCue::ChangeText); }

json Object(std::string name, json components, json children) {
  return {{"name", std::move(name)}, {"components", std::move(components)}, {"children", std::move(children)}};
}

json Animator(const std::vector<std::string>& flags) {
  json parameters = {{"MoveSpeed", 0.0}};
  for (const std::string& f : flags) parameters[f] = false;
  return {{"type", "AnimationController"}, {"fields", {{"parameters", parameters}}}};
}

json PersonGroup(std::string name, int count, json peopleFields, json modelComponents) {
  json children = json::array();
  for (int i = 0; i < count; ++i) {
    const bool last = count >= 3 && i == count - 1;
    if (i == 0) {
      children.push_back(Object("Base"));
    } else if (last) {
      children.push_back(Object("Stand"));
    } else {
      json components = modelComponents;
      components.push_back(Animator());
      json model = Object("Model" + std::to_string(i), components);
      model["active"] = i == 1;
      children.push_back(model);
    }
  }
  return Object(std::move(name), {{{"type", "PeopleScript"}, {"fields", std::move(peopleFields)}}}, children);
}

json SinglePerson(std::string name, json peopleFields) {
  json skin = {{"type", "SkinnedMeshRenderer"},
               {"fields", {{"materials", {{{"color", "#3366cc"}}, {{"color", "#ffffff"}, {"mainTexture", "face_1"}}}}}}};
  json model = Object("Model", {Animator({"Lose", "Phone", "Wave", "Sit"})},
                      {Object("Head"), Object("Body", {skin})});
  json person = Object(std::move(name),
                       {{{"type", "PeopleScript"}, {"fields", std::move(peopleFields)}},
                        Animator({"Phone", "Wave", "Sit"}),
                        {{"type", "RigidBody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                        {{"type", "BoxCollider"}, {"fields", {{"size", {1.0, 2.0, 1.0}}, {"center", {0.0, 1.0, 0.0}}}}}},
                       {model, Object("Shadow")});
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
    boxes.push_back(Object(name, json::array(), {Object("Today"), Object("Label", json::array(), {Object("Text")}), Object("Done")}));
    days.push_back({{"ref", "Menu/" + name}});
  }
  json camera = Object("Main Camera", {{{"type", "Camera"}},
                                       {{"type", "GameController"},
                                        {"fields", {{"miniGames", {std::string(missionKey)}},
                                                    {"Games", {{{"ref", "Missions"}}}},
                                                    {"Day", days}}}}});
  for (json& c : cameraComponents) camera["components"].push_back(std::move(c));
  camera["tag"] = "MainCamera";
  camera["position"] = {0.0, 10.0, -20.0};
  json container = Object("Missions", json::array(), {Object("Variant")});
  container["active"] = false;
  json all = json::array({camera, container, Object("Menu", json::array(), boxes)});
  for (json& o : objects) all.push_back(std::move(o));
  return json{{"objects", all}}.dump();
}

void Load(TestGame& game, const std::string& scene) {
  game.save.SetInt("Tuto", 1);
  ASSERT_EQ(game.LoadInline(scene), "");
  game.RunFrames(1);
}

}  // namespace sg::people_test
