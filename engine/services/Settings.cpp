/*
 * Turns settings.json into a Settings and writes single switches back. Loading reads the file
 * under a size cap, parses it, and lets a table of keys copy each valid value over the defaults,
 * so a bad key costs only itself; what was ignored is gathered into one warning. Writing reads the
 * file again instead of using the loaded Settings, then swaps in a complete new file by renaming.
 */
#include "engine/services/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/base/Log.h"

namespace sg {
namespace {

using Json = nlohmann::json;

// At most 40 characters of something the file holds, for a log line.
std::string Excerpt(const std::string& text) {
  // The limit counts bytes, and unprintable ones become '?', so a newline inside a key cannot
  // split the log line.
  std::string out;
  for (char c : text.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return text.size() > 40 ? out + "..." : out;
}

bool ReadUrl(const Json& v, Settings& s) {
  if (!v.is_string()) return false;
  s.dateServiceUrl = v.get<std::string>();
  return true;
}

bool ReadSize(const Json& v, int& into) {
  // The range is checked in 64 bits before narrowing to int: 4294967297 is refused here instead of
  // possibly turning into 1. A number written as 540.0 is a float to the parser and is refused
  // too.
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

bool ReadSound(const Json& v, Settings& s) {
  if (!v.is_boolean()) return false;
  s.sound = v.get<bool>();
  return true;
}

// Each key with what it must hold (for the warning) and how it is read.
struct Key {
  const char* name;
  const char* expected;
  bool (*read)(const Json&, Settings&);
};
// ReadKeys and IsKnown both work from this table, so a new setting needs a row here or its key is
// reported as unknown.
constexpr Key kKeys[] = {
    {"date_service_url", "a string", ReadUrl},
    {"window_width", "a whole number from 1 to 65536", ReadWidth},
    {"window_height", "a whole number from 1 to 65536", ReadHeight},
    {"fullscreen", "true or false", ReadFullscreen},
    {"sound", "true or false", ReadSound},
};

bool IsKnown(const std::string& name) {
  for (const Key& k : kKeys)
    if (name == k.name) return true;
  return false;
}

// A reader that returns false has not touched `s`, so the default stays. Wrong types are listed
// first, in table order, then unknown keys.
std::vector<std::string> ReadKeys(const Json& doc, Settings& s) {
  std::vector<std::string> problems;
  for (const Key& k : kKeys) {
    auto it = doc.find(k.name);
    if (it != doc.end() && !k.read(*it, s))
      problems.push_back("\"" + std::string(k.name) + "\" (should be " + k.expected + ")");
  }
  for (const auto& [name, value] : doc.items())
    if (!IsKnown(name)) problems.push_back("\"" + Excerpt(name) + "\" (unknown key)");
  return problems;
}

// A log line names at most a few problems.
std::string Join(const std::vector<std::string>& parts) {
  constexpr size_t kShown = 5;
  std::string out;
  // Seven problems give the first five joined by "; " and then "; and 2 more".
  for (size_t i = 0; i < parts.size() && i < kShown; ++i) out += (out.empty() ? "" : "; ") + parts[i];
  if (parts.size() > kShown) out += "; and " + std::to_string(parts.size() - kShown) + " more";
  return out;
}

// The file's text when it is a regular file of at most kMaxSettingsBytes; otherwise why not.
std::optional<std::string> ReadSmallFile(const std::string& path, std::string& why) {
  // NOTE: non-blocking, so that a FIFO at this name cannot hang the start; fstat then refuses it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // An empty `why` together with nullopt means the file is missing, which LoadSettings passes
    // over without a warning.
    why = errno == ENOENT ? "" : std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::string text;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else if (st.st_size > static_cast<off_t>(kMaxSettingsBytes)) {
    why = "is too big for a settings file (" + std::to_string(st.st_size) + " bytes, at most " +
          std::to_string(kMaxSettingsBytes) + ")";
  } else {
    char buffer[4096];
    ssize_t n = 0;
    // The size from fstat can be out of date if the file grows meanwhile, so the loop has its own
    // limit: it stops once the text is over the cap, at most one buffer past it.
    while (text.size() <= kMaxSettingsBytes && (n = read(fd, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<size_t>(n));
    if (n < 0)
      why = std::string("cannot be read: ") + std::strerror(errno);
    else if (text.size() > kMaxSettingsBytes)
      why = "is too big for a settings file";
  }
  close(fd);
  // `why` is set only on failure and never cleared here, so the caller must pass it in empty.
  if (!why.empty()) return std::nullopt;
  return text;
}

}  // namespace

Settings ParseSettings(const std::string& text, const std::string& where) {
  Settings settings;
  // With exceptions turned off, malformed text gives a discarded value, which the next check
  // catches.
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
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(path, why);
  Settings settings;
  if (text)
    settings = ParseSettings(*text, path);
  else if (!why.empty())
    Log::Warning(path + ": " + why + "; using the default settings");
  // Set after parsing, because ParseSettings returns a fresh object with no file; it is set for a
  // missing file too, so that a switch can create it.
  settings.file = path;
  return settings;
}

bool RememberSetting(const std::string& file, const std::string& key, bool value) {
  if (file.empty()) return true;
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(file, why);
  Json doc = text ? Json::parse(*text, nullptr, false) : Json::object();
  if (doc.is_discarded() || !doc.is_object()) doc = Json::object();
  doc[key] = value;
  // The new file sits beside the old one because rename works only within one file system; a
  // failure while writing leaves the old settings untouched.
  const std::string temporary = file + ".new";
  std::FILE* out = std::fopen(temporary.c_str(), "w");
  const std::string body = doc.dump(2) + "\n";
  bool ok = out && std::fwrite(body.data(), 1, body.size(), out) == body.size();
  // fclose flushes what is still buffered, so a full disk may show only here. It stands before `&&
  // ok` so that the file is closed even after a failed write.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), file.c_str()) == 0;
  if (!ok) {
    Log::Warning(file + ": cannot remember \"" + key + "\": " + std::strerror(errno));
    std::remove(temporary.c_str());
  }
  return ok;
}

}  // namespace sg
