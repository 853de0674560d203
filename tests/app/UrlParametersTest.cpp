// The page's URL parameters: each query gives the options of its command line, or one error line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/UrlParameters.h"

namespace sg {
namespace {

// Every field, so two option sets compare whole and a failure shows which field differs.
std::string Describe(const Options& o) {
  std::ostringstream s;
  // A field missing here would drop out of both whole-set comparisons below, so each new member of
  // Options needs its own entry. The seed is optional and prints as "none" when unset, which keeps
  // an unset seed distinct from a seed of 0.
  s << "headless=" << o.headless << " autoplay=" << o.autoplay << " verbose=" << o.verbose << " help=" << o.help
    << " timings=" << o.timings << " mute=" << o.mute << " days=" << o.days << " frames=" << o.frames
    << " misses=" << o.autoplayMisses << " clumsy=" << o.autoplayClumsy << " idle=" << o.autoplayIdle
    << " saveDir=" << o.saveDir << " seed=" << (o.seed ? std::to_string(*o.seed) : "none") << " dateUrl=" << o.dateUrl
    << " screenshot=" << o.screenshot << " scene=" << o.scene << " mission=" << o.mission << " location=" << o.location
    << " record=" << o.record << " replay=" << o.replay;
  return s.str();
}

// The leading '?' is part of the input, as a page's query string carries it. A switch such as
// autoplay=1 must match the bare --autoplay, while days=1 must match an option followed by its
// value as a separate word.
TEST(UrlParametersTest, TheWebStartGivesTheSameOptionsAsItsCommandLine) {
  const ParseResult url = ParseUrlParameters("?autoplay=1&days=1&seed=1");
  ASSERT_EQ(url.error, "");
  EXPECT_TRUE(url.options.autoplay);
  EXPECT_EQ(url.options.days, 1);
  EXPECT_EQ(url.options.seed, 1u);
  // The checks above pin three values; comparing the descriptions also catches any other listed
  // field that the query changed by accident.
  EXPECT_EQ(Describe(url.options), Describe(ParseCommandLine({"--autoplay", "--days", "1", "--seed", "1"}).options));
}

TEST(UrlParametersTest, QueriesSetWhatTheirCommandLinesSet) {
  struct Case {
    const char* query;
    std::vector<std::string> args;
  };
  // Names and values are both percent-decoded: %61 is 'a', %6D is 'm' and %47 is 'G', so
  // "d%61ys=4&%6Dission=Steal%47ame" reads as days=4 and mission=StealGame. A switch set to 0 or
  // false counts as not given, which is why the autoplay=0 row expects just --days 2. Empty pieces
  // between '&' signs are skipped, and the long seed is 2^64 - 1, the largest unsigned 64-bit
  // value.
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"mission=PoopGame&location=2&autoplay-misses=3&verbose=1",
       {"--mission", "PoopGame", "--location", "2", "--autoplay-misses", "3", "--verbose"}},
      {"autoplay-clumsy=true&mute=1&headless=true", {"--autoplay-clumsy", "--mute", "--headless"}},
      {"autoplay-idle=1", {"--autoplay-idle"}},
      {"frames=600&mission=PoopGame", {"--frames", "600", "--mission", "PoopGame"}},
      {"autoplay=0&verbose=false&days=2", {"--days", "2"}},
      {"d%61ys=4&%6Dission=Steal%47ame", {"--days", "4", "--mission", "StealGame"}},
      {"&&seed=18446744073709551615&", {"--seed", "18446744073709551615"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const ParseResult url = ParseUrlParameters(c.query);
    const ParseResult line = ParseCommandLine(c.args);
    // The expected side has to parse first, since options from a failed command line would be no
    // standard to compare against.
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(url.error, "");
    EXPECT_EQ(Describe(url.options), Describe(line.options));
  }
}

TEST(UrlParametersTest, BadQueriesGiveOneErrorLine) {
  struct Case {
    const char* query;
    const char* error;
  };
  // The query is split at '&' before its escapes are decoded, so %26 and %3D end up as plain
  // characters in the value of days. A '+' decodes to a space, which turns 1+2 into "1 2". Names
  // are case-sensitive, and a name without '=' has an empty value. Repeats are found on decoded
  // names: autopl%61y counts as a second autoplay.
  const Case cases[] = {
      // The command line's own checks and lines.
      {"days=-1", "--days needs a whole number of 0 or more, not \"-1\""},
      {"days=", "--days needs a whole number of 0 or more, not \"\""},
      {"seed", "--seed needs a whole number, not \"\""},
      {"location=3", "--location needs 0 (the beach), 1 (Egypt) or 2 (the night beach), not 3"},
      {"days=1+2", "--days needs a whole number of 0 or more, not \"1 2\""},
      {"fps=60", "unknown option \"--fps\""},
      {"Autoplay=1", "unknown option \"--Autoplay\""},
      {"autoplay-clumsy=1&autoplay-idle=1", "--autoplay-clumsy and --autoplay-idle cannot go together"},
      // A value is one word, even when it spells out another option.
      {"mission=--save-dir", "--mission needs a value"},
      // An escaped '&' stays inside its value instead of starting a parameter of its own.
      {"days=1%26frames%3D5", "--days needs a whole number of 0 or more, not \"1&frames=5\""},
      // The page's own checks.
      {"days=%4", "URL parameter \"days=%4\" has a '%' without two hex digits after it"},
      {"mission=Poop%zzGame", "URL parameter \"mission=Poop%zzGame\" has a '%' without two hex digits after it"},
      {"%=1", "URL parameter \"%=1\" has a '%' without two hex digits after it"},
      {"=5", "URL parameter \"=5\" has no name"},
      {"autoplay=", "URL parameter \"autoplay\" takes 1 or true (on), 0 or false (off), not \"\""},
      {"verbose=yes", "URL parameter \"verbose\" takes 1 or true (on), 0 or false (off), not \"yes\""},
      {"seed=1&days=2&seed=3", "URL parameter \"seed\" is given more than once"},
      {"autoplay=1&autopl%61y=0", "URL parameter \"autoplay\" is given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(ParseUrlParameters(c.query).error, c.error);
  }
}

TEST(UrlParametersTest, DesktopOnlyOptionsAreRefusedByName) {
  // Value options and plain switches (timings, help) must get the same refusal, even after a valid
  // parameter.
  for (const char* name : {"save-dir", "record", "replay", "screenshot", "date-url", "scene", "timings", "help"}) {
    SCOPED_TRACE(name);
    const ParseResult r = ParseUrlParameters(std::string("autoplay=1&") + name + "=1");
    EXPECT_EQ(r.error,
              std::string("URL parameter \"") + name + "\" is for the desktop's command line only, not for a page");
  }
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

TEST(UrlParametersTest, ThePagesOwnSwitchIsReadOnlyWhereThePageAsksForIt) {
  struct Case {
    const char* query;
    bool adaptive;
    const char* error;  // the start of the error line; empty: none
  };
  // The adaptive column counts just for rows with an empty error; in the error rows it is not
  // compared.
  const Case cases[] = {
      {"", true, ""},
      {"?adaptive=0&autoplay=1", false, ""},
      {"?adaptive=true", true, ""},
      {"?adaptive=2", true, "URL parameter \"adaptive\" takes 1 or true"},
      {"?adaptive=0&adaptive=1", false, "URL parameter \"adaptive\" is given more than once"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps one query's switch from leaking into the next, and lets
    // the empty query show that adaptive is on by default.
    PageParameters page;
    const ParseResult r = ParseUrlParameters(c.query, &page);
    EXPECT_TRUE(r.error.starts_with(c.error)) << c.query << ": " << r.error;
    if (*c.error == '\0') {
      EXPECT_EQ(page.adaptive, c.adaptive) << c.query;
    }
  }
  EXPECT_NE(ParseUrlParameters("?adaptive=0").error, "") << "without the page, a name the command line has not";
}

}  // namespace
}  // namespace sg
