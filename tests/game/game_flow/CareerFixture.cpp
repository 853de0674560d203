#include "CareerFixture.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"
#include "game/game_flow/MissionTable.h"

namespace sg {

void FixtureMission::OnFrame() {
  GameController* controller = GameController::Of(GetEngine());
  if (!controller || !controller->isPlaying) return;
  if (GetEngine().input.KeyDown(Key::Space)) controller->FinishGame(true);
  if (GetEngine().input.KeyDown(Key::Q)) controller->FinishGame(false);
}

SG_REGISTER_COMPONENT(FixtureMission, t) { (void)t; }

void FixtureLosingMission::OnFrame() {
  GameController* controller = GameController::Of(GetEngine());
  // Frames go on after the loss, so the gameFinish check keeps it from being reported again.
  if (controller && controller->isPlaying && !controller->gameFinish) controller->FinishGame(false);
}

SG_REGISTER_COMPONENT(FixtureLosingMission, t) { (void)t; }

GameController* LoadBeach(TestGame& game, const std::string& key, const std::string& standIn) {
  std::ifstream file(std::string(SEAGULL_CONTENT_DIR) + "/scenes/Game.json");
  nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
  EXPECT_FALSE(scene.is_discarded());
  // The controller sits in the location rig, which the scene's frame places: the day's keys go in as an
  // override of the controller's list, and the fixture's mission rides on a root of its own ahead of the frame.
  for (nlohmann::json& root : scene["objects"]) {
    if (root.value("prefab", "") != "Location" || key.empty()) continue;
    // The list keeps the length of the mission table, so whichever entry a day picks, it finds the
    // same key.
    root["overrides"]["LocationRig/Main Camera Rig/Main Camera"]["fields"]["GameController"]["miniGames"] =
        std::vector<std::string>(MissionKeys().size(), key);
  }
  nlohmann::json host = {{"name", "FixtureMission"}, {"components", nlohmann::json::array()}};
  host["components"].push_back({{"type", standIn}});
  scene["objects"].insert(scene["objects"].begin(), host);
  const std::string error = game.LoadInline(scene.dump(), "Game");
  EXPECT_EQ(error, "");
  GameController* controller = GameController::Of(game.engine);
  EXPECT_NE(controller, nullptr);
  return controller;
}

void LaunchDay(TestGame& game) {
  GameController* controller = GameController::Of(game.engine);
  ASSERT_NE(controller, nullptr);
  // On the menu the first press only begins the staging, so the second must wait for startPlaying.
  // A day staged at load skips straight to the launching press.
  if (!controller->startPlaying) {
    game.TapUi("StartButton");
    ASSERT_TRUE(game.RunUntil([&] { return controller->startPlaying; }, 3.0));
  }
  game.TapUi("StartButton");
  ASSERT_TRUE(controller->isPlaying);
}

void SeedCareer(TestGame& game, int day) {
  SaveStore& s = game.save;
  s.SetInt(save_keys::kLevel, day);
  s.SetInt(save_keys::kDay, day);
  // The week must agree with the day, as day 6 does with week 2; otherwise the scene start repairs
  // it and logs a line.
  s.SetInt(save_keys::kWeek, career::WeekOfDay(day));
  s.SetInt(save_keys::kCredibilityLevel, 1);
  s.SetInt(save_keys::kCredibilityTotalPoint, 50);
  s.SetInt(save_keys::kCoinsEarned, 100);
  s.SetInt(save_keys::kCredibilityEarned, 50);
  s.SetInt(save_keys::kTuto, 1);
  s.SetInt(save_keys::kTutoUIMenu, 1);
  s.SetInt(save_keys::Design(0), 1);
  s.SetInt(save_keys::Seagull(0), 1);
  s.SetInt(save_keys::SceneUnlock(0), 1);
}

}  // namespace sg
