/*
 * Turns the argument list into Options, or into one line of error text. One pass reads the
 * arguments from left to right and stops at the first bad one, so the options are only partly
 * filled when an error comes back. Rules that join two options are checked after the pass, which
 * makes the order they were given in irrelevant. Nothing is printed here; the caller has to look
 * at the error before it uses the options.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "game/game_flow/MissionTable.h"

namespace sg {
namespace {

// The whole text must be one number that fits T: from_chars skips no spaces and takes no '+', so "
// 5", "+5" and an empty text fail. "5x" fails too, but leaves 5 in `out`.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The separator is a space before the first key and a comma before the later ones, so the list has
// no comma at its end.
std::string UnknownMission(const std::string& key) {
  std::string error = "unknown mission \"" + key + "\" for --mission; the missions are";
  const char* separator = " ";
  for (std::string_view known : MissionKeys()) {
    error += separator + std::string(known);
    separator = ", ";
  }
  return error;
}

}  // namespace

const char* UsageText() {
  return "usage: seagull [--headless] [--autoplay] [--days N] [--save-dir DIR] [--seed S] [--date-url URL]\n"
         "               [--screenshot FILE] [--frames N] [--scene NAME] [--mission KEY]\n"
         "               [--autoplay-misses N] [--autoplay-clumsy] [--autoplay-idle] [--location N] [--mute]\n"
         "               [--verbose] [--timings] [--record FILE | --replay FILE] [--help] [--version]\n"
         "  --mission KEY  every day plays that mission (PoopGame, StealGame, ...); it overwrites the career\n"
         "                 level, so it plays on a fresh temporary save folder, removed at the end, unless\n"
         "                 --save-dir names one (never the game's own save folder)\n"
         "  --location N   plays in location N (0 the beach, 1 Egypt, 2 the night beach): stores it as the\n"
         "                 save's chosen location and unlocks it\n"
         "  --autoplay-clumsy  the autoplayer plays as a beginner who sees only the screen: it reacts\n"
         "                 0.3-0.8 s late and points a few pixels off (implies --autoplay)\n"
         "  --autoplay-idle  the autoplayer presses start, then never touches the screen; after 120 s of\n"
         "                 play it prints how each attempt ended (implies --autoplay)\n"
         "  --record FILE  writes the run's seed, frames, input and date replies to FILE\n"
         "  --replay FILE  plays such a recording again (on a fresh --save-dir it ends with the same save)\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A next argument that starts with "--" counts as a missing value: "--record --mute" is an
    // error, not a file named "--mute". A single dash passes, so "--days -1" gets as far as the
    // number check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        r.error = a + " needs a value";
        return false;
      }
      // Moving i here keeps the loop from reading the value as an option. `a` still refers to the
      // option's own element, so later messages name the right one.
      out = args[++i];
      return true;
    };
    // Negative numbers are refused, so the -1 that means "no limit" can come only from the
    // default.
    auto count = [&](int& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseNumber(text, out) || out < 0) {
        r.error = a + " needs a whole number of 0 or more, not \"" + text + "\"";
        return false;
      }
      return true;
    };
    bool ok = true;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--verbose")
      o.verbose = true;
    else if (a == "--timings")
      o.timings = true;
    else if (a == "--mute")
      o.mute = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--days")
      ok = count(o.days);
    else if (a == "--frames")
      ok = count(o.frames);
    else if (a == "--autoplay-misses")
      ok = count(o.autoplayMisses);
    else if (a == "--autoplay-clumsy")
      o.autoplayClumsy = o.autoplay = true;
    else if (a == "--autoplay-idle")
      o.autoplayIdle = o.autoplay = true;
    else if (a == "--save-dir") {
      // NOTE: an empty folder would mean the default one, the player's real save.
      ok = value(o.saveDir);
      // An empty argument does not start with "--", so value() lets it through.
      if (ok && o.saveDir.empty()) {
        r.error = "--save-dir needs a folder, not an empty path";
        ok = false;
      }
    } else if (a == "--date-url")
      ok = value(o.dateUrl);
    else if (a == "--record")
      ok = value(o.record);
    else if (a == "--replay")
      ok = value(o.replay);
    else if (a == "--screenshot")
      ok = value(o.screenshot);
    else if (a == "--scene")
      ok = value(o.scene);
    else if (a == "--location") {
      ok = count(o.location);
      if (ok && o.location > 2) {
        r.error = "--location needs 0 (the beach), 1 (Egypt) or 2 (the night beach), not " + std::to_string(o.location);
        ok = false;
      }
    } else if (a == "--mission") {
      ok = value(o.mission);
      // The key is looked up only if a value was there; otherwise the "needs a value" message
      // would be replaced.
      if (ok && !FindMission(o.mission)) {
        r.error = UnknownMission(o.mission);
        ok = false;
      }
    } else if (a == "--seed") {
      std::string text;
      uint64_t seed = 0;
      ok = value(text);
      if (ok && !ParseNumber(text, seed)) {
        r.error = "--seed needs a whole number, not \"" + text + "\"";
        ok = false;
      }
      // The seed stays unset unless given, so 0 is a seed like the others.
      if (ok) o.seed = seed;
    } else {
      r.error = "unknown option \"" + a + "\"";
      ok = false;
    }
    if (!ok) return r;
  }
  // The default of -1 is below 1 as well, so this catches both a missing --frames and --frames 0.
  // When several of these checks fail, the last message stands.
  if (!o.screenshot.empty() && o.frames < 1) r.error = "--screenshot needs --frames N (N of 1 or more)";
  if (o.autoplayClumsy && o.autoplayIdle) r.error = "--autoplay-clumsy and --autoplay-idle cannot go together";
  if (!o.record.empty() && !o.replay.empty()) r.error = "--record and --replay cannot go together";
  return r;
}

}  // namespace sg
