// Finds scene and prefab files by name under a content folder and builds scenes from them (the format is
// described in SceneFile.h):
//   <content>/scenes/<Name>.json    <content>/prefabs/<Name>.json
//
//   SceneLibrary library(ContentDir());   // engine/scene_io/ContentDir.h
//   engine.SetSceneLoader(library.Loader());   // the library must outlive the engine's loads
//
// Names come from save data and scene files, so only letters, digits, space, '_', '-' and '.' are accepted,
// without ".."; no name can reach outside the content folder. Every file is read and parsed once and kept for
// later loads (a day reloads its location scene after every result screen); edits on disk are not seen by a
// running library. A missing file is not kept: it is looked for again at the next load.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/scene_io/SceneFile.h"

namespace sg {

class SceneLibrary {
 public:
  explicit SceneLibrary(std::filesystem::path contentDir);
  SceneLibrary(const SceneLibrary&) = delete;  // Loader() keeps a pointer to its library
  SceneLibrary& operator=(const SceneLibrary&) = delete;

  // Builds <content>/scenes/<name>.json into `into`. Returns the error message, empty on success.
  // Moments are held while building; SceneFile::BuildScene says who runs them and what a failure leaves.
  std::string LoadScene(Engine& engine, const std::string& name, Scene& into);
  // Builds inline JSON text (tests, tools); `fileLabel` names it in errors. Prefabs come from the folder.
  std::string LoadText(Engine& engine, std::string_view json, std::string_view fileLabel, Scene& into);
  // For Engine::SetSceneLoader.
  SceneLoader Loader();

  // Empty when `name` may name a scene or prefab file; otherwise the error naming it, e.g.
  // `bad scene name "../x": ...` for kind "scene".
  static std::string CheckName(std::string_view kind, std::string_view name);

 private:
  std::shared_ptr<const SceneFile> Prefab(const std::string& name, std::string& what);
  PrefabSource Prefabs();

  std::filesystem::path contentDir_;
  std::unordered_map<std::string, std::shared_ptr<const SceneFile>> prefabs_;
  std::unordered_map<std::string, std::shared_ptr<const SceneFile>> scenes_;
};

}  // namespace sg
