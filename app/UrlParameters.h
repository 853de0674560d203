// The web page's start options: its URL's query, read as the `seagull` command line (app/CommandLine.h).
//
//   ?autoplay=1&days=N&seed=S&mission=KEY&location=N&autoplay-misses=N&verbose=1
//
// Each name is the command line's option without its "--". A flag (autoplay, autoplay-clumsy,
// autoplay-idle, verbose, headless, mute) takes 1 or true to set it and 0 or false to leave it off; any
// other value, an empty one included, is an error. A valued option (days, seed, mission, location,
// autoplay-misses, frames) takes its value as the command line would, so its checks and error lines are exactly
// the command line's. Options that only make sense on a desktop (save-dir, record, replay, screenshot,
// date-url, scene, timings, help) are refused with one line naming the parameter; any other name is
// the command line's "unknown option".
// Names and values are percent-decoded after the query is split at '&' and '=', with '+' as a space, so
// "%26" is an '&' inside a value. A '%' not followed by two hex digits is an error, not kept as it is: a
// link typed by hand should say where it went wrong rather than play with a value nobody meant.
// Empty pieces ("a=1&&b=2", a trailing '&') are skipped, as the browser's URLSearchParams does.
// NOTE: a name given twice is an error, not "the last one wins": the browser's own
// URLSearchParams.get() keeps the first, most servers keep the last, so a link that repeats a name means
// different things to different readers; we refuse it instead of picking one silently. Names are compared
// after decoding ("d%61ys" is "days").
// The error, when there is one, is the first in the query's order among these page checks, then the command
// line's own.
#pragma once

#include <string_view>

#include "app/CommandLine.h"

namespace sg {

// The page's own switches, which no command line has: flags read as above.
//   adaptive   adaptive resolution (app/AdaptiveResolution.h), on unless 0: off, for measuring the full
//              resolution's pace
struct PageParameters {
  bool adaptive = true;
};

// `query` is the part after "?" or the whole search string with its "?"; empty gives the default options.
// With `page`, its switches are read there; without, their names are unknown options as on the command line.
ParseResult ParseUrlParameters(std::string_view query, PageParameters* page = nullptr);

}  // namespace sg
