// Which scene a load opens: the boot loader and the closing transition obey "SceneSelect", and a location
// scene missing from an install stops the game with one message naming the file (no other location
// opens in its place).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoot = R"({"objects": [{"name": "Boot", "components": [{"type": "LoadScene"}]}]})";

// A content folder holding only the given scenes (a broken install).
class PartialInstall {
 public:
  explicit PartialInstall(const std::vector<std::string>& scenes)
      : dir_(fs::temp_directory_path() / ("seagull-install-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
    for (const std::string& name : scenes)
      std::ofstream(dir_ / "scenes" / (name + ".json")) << (name == "Boot" ? kBoot : R"({"objects": []})");
  }
  ~PartialInstall() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

TEST(LocationLoadTest, TheBootLoaderOpensTheStoredLocationOrStopsOnItsMissingFile) {
  for (int location : {0, 1, 2}) {
    const std::string scene = career::LocationScene(location);
    for (bool installed : {true, false}) {
      if (!installed && scene == "Game") continue;
      std::vector<std::string> files{"Boot", "Game"};
      if (installed) files.push_back(scene);
      PartialInstall install(files);
      TestGame game;
      SceneLibrary library(install.Dir());
      game.engine.SetSceneLoader(library.Loader());
      game.save.SetInt(save_keys::kSceneSelect, location);
      ASSERT_EQ(game.engine.LoadSceneNow("Boot"), "");
      game.RunFrames(2);
      if (installed) {
        EXPECT_EQ(game.engine.FatalError(), "") << scene;
        EXPECT_EQ(game.ActiveScene().name, scene);
      } else {
        const std::string path = (install.Dir() / "scenes" / (scene + ".json")).string();
        EXPECT_NE(game.engine.FatalError().find(path), std::string::npos) << game.engine.FatalError();
        EXPECT_NE(game.ActiveScene().name, "Game") << "no beach in its place";
      }
    }
  }
}

}  // namespace
}  // namespace sg
