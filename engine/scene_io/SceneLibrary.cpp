/*
 * Maps a scene or prefab name to a JSON file under the content folder and builds the parsed result
 * into a Scene. LoadScene and Prefab take the same path: check the name, look in their own map,
 * and only on a miss read, parse and keep the file. Each build is also handed a callback into
 * Prefab, so prefabs_ can grow while a scene is being built. The maps have no lock.
 */
#include "engine/scene_io/SceneLibrary.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace sg {

namespace fs = std::filesystem;

namespace {

enum class ReadResult { Ok, Missing, Unreadable };

// A directory, or a path whose status can't be read, also counts as Missing, because
// is_regular_file returns false for both.
ReadResult ReadWholeFile(const fs::path& path, std::string& text) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return ReadResult::Missing;
  const auto size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  // Must come before the resize: a failed file_size returns the largest uintmax_t value.
  if (ec || !in) return ReadResult::Unreadable;
  text.resize(static_cast<size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Binary mode keeps this count comparable with file_size; a file that shrank in between gives a
  // short read and is Unreadable.
  return in.gcount() == static_cast<std::streamsize>(size) ? ReadResult::Ok : ReadResult::Unreadable;
}

// Leaves out '/', '\\' and ':', so a name stays a single path component.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

SceneLibrary::SceneLibrary(fs::path contentDir) : contentDir_(std::move(contentDir)) {}

std::string SceneLibrary::CheckName(std::string_view kind, std::string_view name) {
  // Single dots pass, so "a.b" is accepted and "a..b" is refused.
  if (!name.empty() && std::all_of(name.begin(), name.end(), NameChar) && name.find("..") == std::string_view::npos)
    return {};
  // NOTE: the name may be any bytes from a save file; the JSON dump escapes them for the message.
  const std::string quoted =
      nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "bad " + std::string(kind) + " name " + quoted +
         ": names are letters, digits, spaces, '_', '-' and '.', without \"..\"";
}

std::string SceneLibrary::LoadScene(Engine& engine, const std::string& name, Scene& into) {
  if (std::string bad = CheckName("scene", name); !bad.empty()) return bad;
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    const fs::path path = contentDir_ / "scenes" / (name + ".json");
    std::string text;
    switch (ReadWholeFile(path, text)) {
      case ReadResult::Missing:
        return path.string() + ": no such file for scene \"" + name + "\"";
      case ReadResult::Unreadable:
        return path.string() + ": cannot read the file";
      case ReadResult::Ok:
        break;
    }
    // Text with a syntax error is kept as well, so later loads of that name reuse the failed
    // parse.
    it = scenes_.emplace(name, std::make_shared<const SceneFile>(path.string(), text)).first;
  }
  return it->second->BuildScene(engine, into, Prefabs());
}

std::string SceneLibrary::LoadText(Engine& engine, std::string_view json, std::string_view fileLabel, Scene& into) {
  // The temporary SceneFile lives until BuildScene returns and enters neither map, so a label can
  // be reused with other text.
  return SceneFile(std::string(fileLabel), json).BuildScene(engine, into, Prefabs());
}

SceneLoader SceneLibrary::Loader() {
  return [this](Engine& engine, const std::string& name, Scene& into) { return LoadScene(engine, name, into); };
}

PrefabSource SceneLibrary::Prefabs() {
  return [this](const std::string& name, std::string& what) { return Prefab(name, what); };
}

std::shared_ptr<const SceneFile> SceneLibrary::Prefab(const std::string& name, std::string& what) {
  // The assignment also clears any old message, so on return `what` is empty exactly when a file
  // is returned.
  if (what = CheckName("prefab", name); !what.empty()) return nullptr;
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
  const fs::path path = contentDir_ / "prefabs" / (name + ".json");
  std::string text;
  switch (ReadWholeFile(path, text)) {
    case ReadResult::Missing:
      what = "unknown prefab \"" + name + "\" (no file " + path.string() + ")";
      return nullptr;
    case ReadResult::Unreadable:
      what = "cannot read " + path.string();
      return nullptr;
    case ReadResult::Ok:
      break;
  }
  // NOTE: a file with a syntax error is kept too; its SceneFile carries the error to every placement.
  auto file = std::make_shared<const SceneFile>(path.string(), text);
  prefabs_.emplace(name, file);
  return file;
}

}  // namespace sg
