/*
 * Chooses the save folder for a run of one mission and wraps the scene loader so that the scenes
 * it builds play that mission. The wrapped loader runs the inner one first and calls Apply only if
 * that succeeded. It holds a pointer to this object, which therefore has to outlive it.
 */
#include "app/MissionSwitch.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/SaveDir.h"
#include "engine/services/SaveStore.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/CareerRules.h"
#include "game/game_flow/GameController.h"

namespace sg {
namespace fs = std::filesystem;

namespace {

// The folder's path with links resolved as far as it exists, "." and ".." and a trailing '/' taken out.
fs::path Resolved(const std::string& folder) {
  // A path such as "a/b/" has no filename after the normalising, so its parent "a/b" is taken and
  // both spellings compare equal.
  std::error_code ignored;
  fs::path path = fs::weakly_canonical(fs::absolute(folder, ignored), ignored).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

GameController* ControllerOf(Scene& scene) {
  GameController* found = nullptr;
  scene.ForEachObject([&](SceneObject& object) {
    if (!found) found = object.GetComponent<GameController>();
  });
  return found;
}

}  // namespace

// Only a folder made by SaveDir is removed. The error code keeps a failed removal from throwing
// out of the destructor.
MissionSwitch::~MissionSwitch() {
  if (temporaryDir_.empty()) return;
  std::error_code ignored;
  fs::remove_all(temporaryDir_, ignored);
}

std::string MissionSwitch::SaveDir(const std::string& given, std::string& error) {
  if (!given.empty()) {
    // Both sides are resolved, so a link or a ".." cannot disguise the default folder.
    if (Resolved(given) != Resolved(DefaultSaveDir())) return given;
    error = "--mission overwrites progress, so it will not play in the game's own save folder " + given +
            "; leave --save-dir out for a throwaway one";
    return {};
  }
  std::error_code ec;
  // mkdtemp replaces the X's in place, so afterwards `pattern` is the name of the folder it made.
  std::string pattern = (fs::temp_directory_path(ec) / "seagull-mission-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    error = "--mission cannot make a temporary save folder (" + pattern + ")";
    return {};
  }
  temporaryDir_ = pattern;
  return temporaryDir_;
}

SceneLoader MissionSwitch::Wrap(SceneLoader inner) const {
  return [this, inner = std::move(inner)](Engine& engine, const std::string& name, Scene& into) {
    std::string error = inner(engine, name, into);
    return error.empty() ? Apply(engine, into) : error;
  };
}

std::string MissionSwitch::Apply(Engine& engine, Scene& scene) const {
  GameController* controller = ControllerOf(scene);
  if (!controller) return {};
  const auto& keys = controller->miniGames;
  const auto entry = std::find(keys.begin(), keys.end(), key_);
  if (entry == keys.end())
    return "--mission " + key_ + ": scene \"" + scene.name + "\" has no such mission in its controller's list";
  SaveStore& save = engine.Save();
  // This has to come before the reads below, so that the controller gets the new career's
  // credibility and coins.
  if (save.GetInt(save_keys::kLevel) <= 0) career::StoreNewCareer(save);
  controller->cheatsActive = true;
  controller->gameSelect = static_cast<int>(entry - keys.begin());
  controller->credibility = save.GetInt(save_keys::kCredibilityLevel);
  controller->coins = save.GetInt(save_keys::kCoinsCount);
  return {};
}

}  // namespace sg
