// The `seagull` command line:
//   seagull [--headless] [--autoplay] [--days N] [--save-dir DIR] [--seed S] [--date-url URL]
//           [--screenshot FILE] [--frames N] [--scene NAME] [--mission KEY] [--autoplay-misses N]
//           [--autoplay-clumsy] [--autoplay-idle] [--location N] [--mute] [--record FILE | --replay FILE] [--verbose]
//           [--timings] [--help] [--version]
// --scene starts in that content scene instead of "Boot" (for looking at one location or a preview).
// --mission KEY makes every day play that mission, on a throwaway save (app/MissionSwitch.h); KEY must be
// one of the game's mission keys.
// --location N stores "SceneSelect" = N (0 the beach, 1 Egypt, 2 the night beach) and unlocks it in the save
// before the first scene, so the boot loader and every later load open that location.
// --mute silences this run's sound whatever the menu's sound switch says (a headless run has none anyway).
// --record FILE writes what the run needs to be played again (app/Recording.h); --replay FILE plays such a
// recording back, headless or in the window, from its own seed, input, frame lengths and date replies
// (--autoplay, --seed, --scene, --mission and --location give way to it) and ends when its frames do. A
// recording that is damaged, truncated, without frames or not a regular file of at most Recording::kMaxBytes
// is one line and exit 2 before anything is written; so is a --mission recording on a folder holding a
// career. --record refuses the save folder's own files (exit 2); a recording that cannot be written whole
// ends the run with one line and exit 4.
// --version prints the game's name and version ("seagull-days 1.2.3", the package's) and exits 0.
// --timings prints where the run's time went as it ends (app/RunTimings.h).
// --autoplay-misses N makes the autoplayer miss its first N attempts on purpose (for the tests of retries).
// --autoplay-clumsy makes it play as a beginner who knows only what the screen shows, reacts 0.3-0.8 s late
// and points a few pixels off (app/autoplay/Beginner.h); --autoplay-idle presses start and then never
// touches the screen. Each implies --autoplay: they are the player models that tell a mission is fair.
// Parse errors come back as one line for the user; the program exits 2 on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sg {

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool verbose = false;
  bool help = false;
  bool version = false;         // print the version and exit
  bool timings = false;         // print the run's timings line at the end
  bool mute = false;            // no sound this run
  int days = -1;                // stop after this many finished days; -1: no limit
  int frames = -1;              // run this many frames, then stop; -1: no limit
  int autoplayMisses = 0;       // attempts the autoplayer throws away on purpose
  bool autoplayClumsy = false;  // the autoplayer plays as a beginner (late, a few pixels off)
  bool autoplayIdle = false;    // the autoplayer presses start and nothing else
  std::string saveDir;          // empty: the XDG data folder
  std::optional<uint64_t> seed;
  std::string dateUrl;         // empty: from the settings
  std::string screenshot;      // PNG written after the last frame
  std::string scene = "Boot";  // the first scene loaded
  std::string mission;         // empty: the career's own mission of the day
  int location = -1;           // -1: the save's own "SceneSelect"
  std::string record;          // the recording to write; empty: none
  std::string replay;          // the recording to play back; empty: none
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace sg
