// The command line: what each option sets, the errors (one line, exit 2), and the executable's exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "app/CommandLine.h"
#include "tests/support/ProgramRun.h"

namespace sg {
namespace {

// The arguments mix flags that take no value with options that do, so a flag that swallowed its
// neighbour, or an option that left its value behind, would shift everything after it and set the
// error.
TEST(CommandLineTest, OptionsSetTheirFields) {
  const ParseResult r = ParseCommandLine(
      {"--headless", "--autoplay",           "--days",     "3",  "--save-dir",   "/tmp/s",  "--seed",    "42",
       "--date-url", "http://127.0.0.1:9/d", "--frames",   "10", "--screenshot", "out.png", "--verbose", "--mission",
       "EscapeGame", "--autoplay-clumsy",    "--location", "2",  "--mute"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless && o.autoplay && o.verbose);
  EXPECT_EQ(o.days, 3);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.saveDir, "/tmp/s");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dateUrl, "http://127.0.0.1:9/d");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.mission, "EscapeGame");
  EXPECT_TRUE(o.autoplayClumsy);
  EXPECT_EQ(o.location, 2);
  EXPECT_TRUE(o.mute);

  // With no arguments, -1 stands for "not given" in days, frames and location. The parser refuses
  // negative numbers for these, so a typed value cannot be mistaken for it. The seed is an
  // optional instead, empty until one is given.
  const Options defaults = ParseCommandLine({}).options;
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.days, -1);
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.seed.has_value());
  EXPECT_EQ(defaults.mission, "");
  EXPECT_FALSE(defaults.autoplayClumsy);
  EXPECT_EQ(defaults.location, -1);
  EXPECT_FALSE(defaults.mute);
}

// Each player model plays alone: without the implied --autoplay it would play nothing at all.
TEST(CommandLineTest, ThePlayerModelsImplyTheAutoplayerAndDoNotMix) {
  const Options clumsy = ParseCommandLine({"--autoplay-clumsy"}).options;
  EXPECT_TRUE(clumsy.autoplay && clumsy.autoplayClumsy && !clumsy.autoplayIdle);
  const Options idle = ParseCommandLine({"--autoplay-idle"}).options;
  EXPECT_TRUE(idle.autoplay && idle.autoplayIdle && !idle.autoplayClumsy);
  // The message names the two options in a fixed order, here the reverse of the one they were
  // given in.
  EXPECT_EQ(ParseCommandLine({"--autoplay-idle", "--autoplay-clumsy"}).error,
            "--autoplay-clumsy and --autoplay-idle cannot go together");
}

TEST(CommandLineTest, MissionTakesEveryKeyOfTheGameAndNothingElse) {
  const std::vector<std::string> keys{"PoopGame",        "StealGame",     "DrinkGame",      "FlyGame",
                                      "BoatGame",        "LoveGame",      "FightGame",      "BananaGame",
                                      "CanonGame",       "ChaseCrowGame", "SavePeopleGame", "ThrowPoopGame",
                                      "MoveObjectsGame", "SortItemsGame", "GiveFoodGame",   "EscapeGame"};
  // Builds the tail of the expected message, " PoopGame, StealGame, ...", so the order of the keys
  // above matters as much as their spelling: a mission added or moved in the parser's list must be
  // added or moved here too.
  std::string list;
  for (const std::string& key : keys) {
    const ParseResult r = ParseCommandLine({"--mission", key});
    EXPECT_EQ(r.error, "") << key;
    EXPECT_EQ(r.options.mission, key);
    list += (list.empty() ? " " : ", ") + key;
  }
  // Keys are exact: a type name that is not the key, another case, a stand-in.
  for (const std::string bad : {"ChaseCrow", "poopgame", "FixtureGame", ""}) {
    // The empty string is a value that was given, so it is reported as an unknown mission "". Only
    // a --mission with no argument after it lacks a value.
    EXPECT_EQ(ParseCommandLine({"--mission", bad}).error,
              "unknown mission \"" + bad + "\" for --mission; the missions are" + list);
  }
  EXPECT_EQ(ParseCommandLine({"--mission"}).error, "--mission needs a value");
}

TEST(CommandLineTest, BadArgumentsGiveOneClearLine) {
  // The rows also fix where one error ends and the next begins. "--headless" after --days counts
  // as a missing value, but "-5" is taken as the value and then refused as a number. Digits must
  // fill the whole value, so "10x" fails. "--location 3" is a good number out of range and gets
  // its own words, while "-1" already fails as a number.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--days"}, "--days needs a value"},
      {{"--days", "--headless"}, "--days needs a value"},
      {{"--days", "two"}, "--days needs a whole number of 0 or more, not \"two\""},
      {{"--frames", "-5"}, "--frames needs a whole number of 0 or more, not \"-5\""},
      {{"--frames", "10x"}, "--frames needs a whole number of 0 or more, not \"10x\""},
      {{"--seed", "1.5"}, "--seed needs a whole number, not \"1.5\""},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames N (N of 1 or more)"},
      {{"--save-dir", ""}, "--save-dir needs a folder, not an empty path"},
      {{"--location", "3"}, "--location needs 0 (the beach), 1 (Egypt) or 2 (the night beach), not 3"},
      {{"--location", "-1"}, "--location needs a whole number of 0 or more, not \"-1\""},
  };
  // The first argument labels a failure, so a row needs at least one.
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

// Gives the game's exit code, or -1 when there is no temporary folder or the shell itself did not
// exit normally. A game killed by a signal is still reported through the shell, as 128 plus the
// signal's number.
int RunSeagull(const std::string& args) {
  // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/seagull_cli_XXXXXX";
  if (!mkdtemp(dir)) return -1;
  // The arguments come after the default --save-dir so that a test can override it, and the shell
  // parses them, so '' arrives as an empty argument. The status is kept in s because rm would
  // replace $? with its own.
  const std::string cmd = std::string(SEAGULL_BIN_DIR) + "/seagull --save-dir " + dir + "/save " + args +
                          " >/dev/null 2>&1; s=$?; rm -rf " + dir + "; exit $s";
  // system() returns a wait status, not the exit code: on Linux an exit of 2 comes back as 512
  // until WEXITSTATUS unpacks it.
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLineTest, TheExecutableExitsWithItsCodes) {
  EXPECT_EQ(RunSeagull("--headless --frames 30 --seed 7"), 0);
  // No folder can be made under /proc, not even by root, so this fails whoever runs the tests.
  EXPECT_EQ(RunSeagull("--headless --frames 3 --save-dir /proc/no-such-place"), 2) << "the last --save-dir wins";
  EXPECT_EQ(RunSeagull("--bogus"), 2);
  EXPECT_EQ(RunSeagull("--help"), 0);
  EXPECT_EQ(RunSeagull("--headless --frames 3 --save-dir ''"), 2) << "an empty folder is not the default one";
}

// --version is one line, the package's name and a dotted version, and touches no save folder.
TEST(CommandLineTest, VersionPrintsOneLineAndPlaysNothing) {
  char dir[] = "/tmp/seagull_version_XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  // The default save folder lies under XDG_DATA_HOME, so a save made by mistake would land in this
  // empty folder and not in the user's own.
  const test::ProgramRun run = test::RunCommand("XDG_DATA_HOME=" + std::string(dir) + " " +
                                                std::string(SEAGULL_BIN_DIR) + "/seagull --headless --version");
  // Looked up before the rm below, which would remove the evidence.
  const bool saved = std::filesystem::exists(std::string(dir) + "/seagull-days");
  std::system(("rm -rf " + std::string(dir)).c_str());
  EXPECT_EQ(run.exitCode, 0);
  // regex_match has to cover the whole output, so a warning or a second line fails it as well.
  EXPECT_TRUE(std::regex_match(run.output, std::regex("seagull-days [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.output;
  EXPECT_FALSE(saved);
}

// A disk that takes no byte (a file size limit of 0; the limit's signal ignored, as a full disk gives
// none): the day is played, nothing can be stored, and the run says so and fails.
TEST(CommandLineTest, ARunWhoseProgressCannotBeSavedFails) {
  char dir[] = "/tmp/seagull_full_XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  // NOTE: the output goes through a pipe: a file would not take it either.
  const test::ProgramRun run =
      test::RunCommand("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + std::string(SEAGULL_BIN_DIR) +
                       "/seagull --headless --autoplay --days 1 --seed 3 --save-dir " + dir + "/save\"");
  std::system(("rm -rf " + std::string(dir)).c_str());
  // 4 tells a day that was played but not stored from 2, a run that was refused at the start.
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("won"), std::string::npos) << "the day was played: " << run.output;
  EXPECT_NE(run.output.find("progress was not saved"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace sg
