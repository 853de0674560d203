// Every content file builds: each prefab placed on its own (a prefab that nothing places yet still has to be
// whole, and its references to its own parts must resolve inside it), and each scene as the game loads it.
// A prefab of several objects (a scene's frame) is only whole with what its scene puts in its slots: the
// scenes that place it build it.
// NOTE: nothing is played here: many prefabs are parts that only work where they are placed (a hat button is
// numbered by its placement's name, the location rig needs its scene). TownContentTest plays the whole ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TestGame.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

TEST(ContentFiles, EveryPrefabBuildsOnItsOwnAndEverySceneLoads) {
  int prefabs = 0, scenes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SEAGULL_CONTENT_DIR) / "prefabs")) {
    const std::string name = entry.path().stem().string();
    const nlohmann::json file = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
    if (file.is_object() && file.contains("objects")) continue;
    TestGame game;
    EXPECT_EQ(game.LoadInline(R"({"objects": [{"prefab": ")" + name + R"("}]})"), "") << name;
    ++prefabs;
  }
  for (const auto& entry : fs::directory_iterator(fs::path(SEAGULL_CONTENT_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    TestGame game;
    EXPECT_EQ(game.LoadScene(name), "") << name;
    ++scenes;
  }
  EXPECT_GT(prefabs, 0);
  EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace sg
