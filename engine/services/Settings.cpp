#include "engine/services/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace sg {
namespace {

using Json = nlohmann::json;

bool ReadUrl(const Json& v, Settings& s) {
  if (!v.is_string()) return false;
  s.dateServiceUrl = v.get<std::string>();
  return true;
}

bool ReadSize(const Json& v, int& into) {
  if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 1 << 16) return false;
  into = v.get<int>();
  return true;
}

bool ReadWidth(const Json& v, Settings& s) { return ReadSize(v, s.windowWidth); }
bool ReadHeight(const Json& v, Settings& s) { return ReadSize(v, s.windowHeight); }

bool ReadFullscreen(const Json& v, Settings& s) {
  if (!v.is_boolean()) return false;
  s.fullscreen = v.get<bool>();
  return true;
}

// Each key with what it must hold (for the warning) and how it is read.
struct Key {
  const char* name;
  const char* expected;
  bool (*read)(const Json&, Settings&);
};
constexpr Key kKeys[] = {
    {"date_service_url", "a string", ReadUrl},
    {"window_width", "a whole number from 1 to 65536", ReadWidth},
    {"window_height", "a whole number from 1 to 65536", ReadHeight},
    {"fullscreen", "true or false", ReadFullscreen},
};

bool IsKnown(const std::string& name) {
  for (const Key& k : kKeys)
    if (name == k.name) return true;
  return false;
}

std::vector<std::string> ReadKeys(const Json& doc, Settings& s) {
  std::vector<std::string> problems;
  for (const Key& k : kKeys) {
    auto it = doc.find(k.name);
    if (it != doc.end() && !k.read(*it, s))
      problems.push_back("\"" + std::string(k.name) + "\" (should be " + k.expected + ")");
  }
  for (const auto& [name, value] : doc.items())
    if (!IsKnown(name)) problems.push_back("\"" + name + "\" (unknown key)");
  return problems;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace

Settings ParseSettings(const std::string& text, const std::string& where) {
  Settings settings;
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning(where + ": not a JSON object of settings; using the default settings");
    return settings;
  }
  const std::vector<std::string> problems = ReadKeys(doc, settings);
  if (!problems.empty()) Log::Warning(where + ": ignored " + Join(problems));
  return settings;
}

Settings LoadSettings(const std::string& saveDir) {
  const std::string path = saveDir + "/settings.json";
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (std::error_code e; std::filesystem::exists(path, e))
      Log::Warning(path + ": cannot be read; using the default settings");
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseSettings(text.str(), path);
}

}  // namespace sg
