// The player's settings: <save-dir>/settings.json, then the command line's overrides (applied by the
// caller). Every key is optional:
//   {"date_service_url": "http://127.0.0.1:8642/date", "window_width": 540, "window_height": 960,
//    "fullscreen": false, "sound": true}
// A missing file gives the defaults silently. A file that is not JSON, not a regular file (a FIFO, a device)
// or longer than kMaxSettingsBytes gives the defaults; keys of the wrong type (or a window size outside
// 1..65536) and unknown keys are ignored; either way one short warning names the file (quoting at most a
// short excerpt of what it holds).
// The menu's switches write their own key back (RememberSetting), keeping every other key as it is, so the
// command line's overrides never reach the file.
#pragma once

#include <cstddef>
#include <string>

namespace sg {

inline constexpr size_t kMaxSettingsBytes = 64 * 1024;

struct Settings {
  std::string dateServiceUrl = "http://127.0.0.1:8642/date";  // served by tools/date_service
  int windowWidth = 540;                                      // pixels
  int windowHeight = 960;
  bool fullscreen = false;
  bool sound = true;  // the menu's sound switch
  std::string file;   // where it was read from and the switches write to; empty: nowhere (tests)
};

// Reads <saveDir>/settings.json.
Settings LoadSettings(const std::string& saveDir);
// The same from text; `where` names it in the warning.
Settings ParseSettings(const std::string& text, const std::string& where);
// Sets `key` to `value` in the settings file `file` (made when missing; a file that is not a JSON object
// is replaced), by writing a new file and renaming it over the old one. False, with one warning naming the
// file, when it cannot be written. An empty `file` writes nothing and succeeds.
bool RememberSetting(const std::string& file, const std::string& key, bool value);

}  // namespace sg
