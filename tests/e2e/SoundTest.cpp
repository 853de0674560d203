// The sound of a played day. In the process: a fresh player's day one, autoplayed on the content beach,
// plays the effects of what happens in it, in order, and so does a day of each mission the autoplayer
// can win. And for real: the built game in an offscreen window with SDL's disk audio driver, which writes
// the mixed output to a file: a played day is not silence, the same day with --mute is, and a headless
// run opens no audio device at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MissionSwitch.h"
#include "app/autoplay/Autoplayer.h"
#include "tests/engine/services/TempDir.h"
#include "tests/game/game_flow/CareerFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using test::ProgramRun;
using test::TempDir;

// Whether `heard` holds `wanted` in this order, with anything between.
bool InOrder(const std::vector<std::string>& heard, const std::vector<std::string>& wanted) {
  auto at = heard.begin();
  for (const std::string& w : wanted) {
    at = std::find(at, heard.end(), w);
    if (at == heard.end()) return false;
    ++at;
  }
  return true;
}

TEST(SoundTest, DayOnePlaysTheSoundsOfWhatHappensInIt) {
  TestGame game;
  ASSERT_NE(LoadBeach(game, ""), nullptr);
  Autoplayer autoplayer(game.engine, 1);
  game.engine.SetInputBackend(&autoplayer.Input());
  for (int frame = 0; frame < 60 * 120 && !autoplayer.Done() && autoplayer.Failure().empty(); ++frame) {
    autoplayer.BeforeFrame();
    game.RunFrames(1);
  }
  ASSERT_TRUE(autoplayer.Done()) << autoplayer.Failure();
  const std::vector<std::string>& heard = game.sound.effects;
  std::string all;
  for (const std::string& s : heard) all += s + " ";
  EXPECT_TRUE(InOrder(heard, {"Tap", "TakeOff", "Flap", "PoopRelease", "Hit", "Win", "Coins", "LevelUp", "Tap"}))
      << all;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Splash"), 1) << all;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Fail"), 0) << all;
}

// Each mission the autoplayer can win, played for a day through the developer switch, makes its own sound.
TEST(SoundTest, EachMissionMakesItsOwnSound) {
  struct Case {
    const char* key;
    std::vector<std::string> heard;  // in this order
  };
  const Case cases[] = {
      {"FightGame", {"Caw", "Hit", "Win"}},      {"BananaGame", {"Hit", "Win"}},
      {"ThrowPoopGame", {"PoopRelease", "Win"}}, {"CanonGame", {"Shell", "Win"}},
      {"SavePeopleGame", {"Ring", "Win"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TestGame game;
    MissionSwitch mission(c.key);
    game.engine.SetSceneLoader(mission.Wrap(game.library.Loader()));
    ASSERT_EQ(game.engine.LoadSceneNow("Game"), "");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lines(std::tmpfile(), &std::fclose);
    Autoplayer autoplayer(game.engine, 1, 0, lines.get());
    game.engine.SetInputBackend(&autoplayer.Input());
    for (int frame = 0; frame < 60 * 120 && !autoplayer.Done() && autoplayer.Failure().empty(); ++frame) {
      autoplayer.BeforeFrame();
      game.RunFrames(1);
    }
    ASSERT_TRUE(autoplayer.Done()) << autoplayer.Failure();
    std::string all;
    for (const std::string& s : game.sound.effects) all += s + " ";
    EXPECT_TRUE(InOrder(game.sound.effects, c.heard)) << all;
  }
}

// The samples SDL's disk driver wrote (signed 16-bit), or none when there is no file.
std::vector<int16_t> Samples(const std::string& path) {
  const std::string bytes = TempDir::ReadPath(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The built game playing day one in a small offscreen window, its sound going to `dir`/audio.raw.
ProgramRun PlayDayWithDiskAudio(const TempDir& dir, const std::string& args) {
  dir.Write("settings.json", R"({"window_width": 90, "window_height": 160})");
  const std::string env = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + dir / "audio.raw" + " LP_NUM_THREADS=1 ";
  return test::RunCommand(env + SEAGULL_BIN_DIR + "/seagull --autoplay --days 1 --seed 7 --screenshot " +
                          dir / "shot.png" + " --frames 3000 --date-url http://127.0.0.1:9/date --save-dir " +
                          dir.path + " " + args);
}

TEST(SoundTest, APlayedDayIsHeardAndAMutedOneIsSilence) {
  TempDir loud, muted;
  const ProgramRun played = PlayDayWithDiskAudio(loud, "");
  ASSERT_EQ(played.exitCode, 0) << played.output;
  const std::vector<int16_t> heard = Samples(loud / "audio.raw");
  const auto loudSamples = std::count_if(heard.begin(), heard.end(), [](int16_t s) { return std::abs(s) > 300; });
  // NOTE: the disk driver writes in real time, and the day takes as long as the machine draws it: a
  // fraction of its 22 game seconds on a fast one.
  EXPECT_GT(heard.size(), 44100u * 2 / 2) << "stereo output while the day played";
  EXPECT_GT(loudSamples, static_cast<long>(heard.size() / 8)) << "music and effects, not a click or two";

  const ProgramRun quiet = PlayDayWithDiskAudio(muted, "--mute");
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  const std::vector<int16_t> silence = Samples(muted / "audio.raw");
  EXPECT_GT(silence.size(), 44100u * 2 / 2) << "the device was open all the same";
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](int16_t s) { return s == 0; }));
}

TEST(SoundTest, AHeadlessRunOpensNoAudioDevice) {
  TempDir dir;
  const ProgramRun run = test::RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + dir / "audio.raw" + " " +
                                          SEAGULL_BIN_DIR + "/seagull --headless --frames 60 --save-dir " + dir.path);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "audio.raw"));
}

TEST(SoundTest, WithoutAnAudioDeviceTheGamePlaysOnSilentlyWithOneLine) {
  TempDir dir;
  const ProgramRun run = test::RunCommand("SDL_AUDIODRIVER=nosuchdriver " + std::string(SEAGULL_BIN_DIR) +
                                          "/seagull --screenshot " + dir / "shot.png" + " --frames 30 --save-dir " +
                                          dir.path + " --date-url http://127.0.0.1:9/date");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  size_t lines = 0;
  for (size_t at = 0; (at = run.output.find("playing without sound", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 1u) << run.output;
}

}  // namespace
}  // namespace sg
