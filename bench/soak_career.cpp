// soak_career: a long career autoplayed in one process, headless, on a fresh save folder, to see that
// nothing grows with the days played. Not part of the test suite: run it by hand.
//
//   build/bin/soak_career [--days N] [--seed S] [--save-dir DIR]      (default 1000 days, seed 7)
//
// It plays the career as `seagull --headless --autoplay` does (the SQLite store and the analytics log in
// the save folder, the real web fetch asking a date service that does not answer). When the autoplayer meets a day it
// cannot play (a mission without a strategy yet), the game gives no way past it: a lost day is retried, never skipped.
// The soak then says so and goes on with the game's developer switch (the one --mission uses), each
// following day playing the next mission the autoplayer knows, in turn, so the days keep coming. Every
// hundredth day it prints the resident memory, the wall time and the game time; at the end the days won,
// the attempts lost and what stopped it, if anything did.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/LazyWebFetch.h"
#include "app/MissionSwitch.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/MissionStrategy.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerPicking.h"
#include "engine/scene_io/SceneLibrary.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/SqliteSaveStore.h"
#include "engine/ui/UiSystem.h"

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;

// The analytics log of the run, counting the days won and the attempts lost on the way.
class CountingAnalytics : public Analytics {
 public:
  explicit CountingAnalytics(const std::string& dir) : log_(dir) {}
  void Initialize() override { log_.Initialize(); }
  void Progression(ProgressionStatus status, const std::vector<std::string>& names) override {
    // NOTE: a day sends two progressions of each kind, the day's own (names "Day N", ...) and "Win"/"start".
    const bool day = !names.empty() && names[0].rfind("Day ", 0) == 0;
    won += day && status == ProgressionStatus::Complete;
    lost += day && status == ProgressionStatus::Fail;
    log_.Progression(status, names);
  }
  void Design(const std::string& name, std::optional<float> value) override { log_.Design(name, value); }
  void Resource(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                const std::string& itemId) override {
    log_.Resource(flow, currency, amount, itemType, itemId);
  }
  int won = 0, lost = 0;

 private:
  AnalyticsLog log_;
};

// A line of this process's /proc status in KiB ("VmRSS:" the resident memory, "RssAnon:" its part that
// no file backs), 0 when /proc cannot say.
// NOTE: the resident size also counts the libraries' code pages, which grow for a while as the days reach
// code not run before (a location unlocking, a week's end): RssAnon and the heap are the figures to watch,
// with the live handles (objects, components, scenes) and the running sequences.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return 0;
}

// Bytes the allocator has handed out and not had back: unlike the resident size, blind to pages the
// allocator keeps for later.
double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

struct SoakOptions {
  int days = 1000;
  uint64_t seed = 7;
  std::string saveDir;
};

class Soak {
 public:
  Soak(const SoakOptions& options)
      : options_(options),
        save_(options.saveDir),
        analytics_(options.saveDir),
        library_(SEAGULL_CONTENT_DIR),
        engine_(options.seed) {
    engine_.SetServices({&save_, &analytics_, nullptr, &web_, nullptr});
    engine_.settings.dateServiceUrl = "http://127.0.0.1:9/date";  // nothing listens: every check fails fast
    engine_.SetSceneLoader(library_.Loader());
    InstallPhysics(engine_);
    InstallPointerPicking(engine_);
    InstallUi(engine_);
    // NOTE: the log lines are counted, not kept (keeping them would grow) nor echoed (a thousand days of
    // the same warning); the first one is shown at the end.
    Log::SetEchoLevel(LogLevel::Error);
    Log::AddSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Info) return;
      if (warnings_++ == 0) firstWarning_ = line;
    });
    for (const StrategyRow& row : Strategies())
      switches_.push_back(std::make_unique<MissionSwitch>(std::string(row.key)));
  }

  // The exit code: 0 when every day was played, 1 when something stopped the career first.
  int Run() {
    std::printf("soak_career: %d days, seed %llu, save folder %s\n", options_.days,
                static_cast<unsigned long long>(options_.seed), options_.saveDir.c_str());
    std::printf("%6s %8s %8s %8s %8s %9s %8s %8s %6s %6s\n", "day", "rss_MiB", "anon_MiB", "heap_MiB", "handles",
                "sequences", "wall_s", "game_s", "won", "lost");
    if (std::string error = engine_.LoadSceneNow("Boot"); !error.empty()) return Stop(error);
    NewAutoplayer();
    start_ = Clock::now();
    Report(0);
    while (days_ + autoplayer_->FinishedDays() < options_.days) {
      autoplayer_->BeforeFrame();
      engine_.RunFrame(1.0 / 60.0);
      if (!engine_.FatalError().empty()) return Stop(engine_.FatalError());
      if (!autoplayer_->Failure().empty() && !SwitchToKnownMissions()) return Stop(autoplayer_->Failure());
      AfterDay();
    }
    return Stop("");
  }

 private:
  void NewAutoplayer() {
    autoplayer_ = std::make_unique<Autoplayer>(engine_, -1, 0, dayLines_);
    engine_.SetInputBackend(&autoplayer_->Input());
  }

  // At each newly finished day: the report every hundredth, and in the switched part the next mission.
  void AfterDay() {
    const int finished = days_ + autoplayer_->FinishedDays();
    if (finished == lastFinished_) return;
    lastFinished_ = finished;
    if (finished % 100 == 0) Report(finished);
    if (switched_) engine_.SetSceneLoader(switches_[finished % switches_.size()]->Wrap(library_.Loader()));
  }

  // The career is stuck on a day the autoplayer cannot play: from here on the developer switch plays the
  // missions it can. False when that was done already (then nothing more can be done).
  bool SwitchToKnownMissions() {
    if (switched_) return false;
    std::printf("soak_career: %s\n", autoplayer_->Failure().c_str());
    std::printf(
        "soak_career: the game has no way past a day that is not won (a lost day is retried), so from "
        "day %d on every day plays the next of the autoplayer's missions, through the developer "
        "switch (as --mission does)\n",
        days_ + autoplayer_->FinishedDays() + 1);
    switched_ = true;
    days_ += autoplayer_->FinishedDays();
    engine_.SetSceneLoader(switches_[days_ % switches_.size()]->Wrap(library_.Loader()));
    // NOTE: at once, between frames, so the new autoplayer's first look is at the switched scene.
    if (std::string error = engine_.LoadSceneNow("Game"); !error.empty()) {
      std::printf("soak_career: %s\n", error.c_str());
      return false;
    }
    NewAutoplayer();
    return true;
  }

  void Report(int day) {
    const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    std::printf("%6d %8.1f %8.1f %8.2f %8zu %9zu %8.1f %8.0f %6d %6d\n", day, StatusKiB("VmRSS:") / 1024.0,
                StatusKiB("RssAnon:") / 1024.0, HeapMiB(), HandleTable::LiveCount(), engine_.Sequences().RunningCount(),
                wall, engine_.time.time, analytics_.won, analytics_.lost);
    std::fflush(stdout);
  }

  int Stop(const std::string& why) {
    const int played = days_ + (autoplayer_ ? autoplayer_->FinishedDays() : 0);
    const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    std::printf(
        "soak_career: %d days played (%d won, %d attempts lost) in %.0f s of wall time for %.0f s of game "
        "time (%.0fx real time)\n",
        played, analytics_.won, analytics_.lost, wall, engine_.time.time, wall > 0 ? engine_.time.time / wall : 0.0);
    PrintMissions();
    if (warnings_ > 0)
      std::printf("soak_career: %ld warnings logged; the first: %s\n", warnings_, firstWarning_.c_str());
    if (!why.empty()) std::printf("soak_career: stopped on day %d: %s\n", played + 1, why.c_str());
    return why.empty() ? 0 : 1;
  }

  // How many days each mission was finished, from the autoplayer's day lines ("day 7  PoopGame  won ...");
  // its other lines (the night interludes) are passed over.
  void PrintMissions() {
    std::rewind(dayLines_);
    std::map<std::string, int> days;
    char text[512], key[64];
    int day = 0;
    while (std::fgets(text, sizeof text, dayLines_))
      if (std::sscanf(text, "day %d %63s", &day, key) == 2) ++days[key];
    std::string line;
    for (const auto& [name, count] : days) line += " " + name + " " + std::to_string(count);
    std::printf("soak_career: days by mission:%s\n", line.c_str());
  }

  SoakOptions options_;
  LazyWebFetch web_;  // the game's own, libcurl and all
  SqliteSaveStore save_;
  CountingAnalytics analytics_;
  SceneLibrary library_;
  Engine engine_;
  std::vector<std::unique_ptr<MissionSwitch>> switches_;
  std::unique_ptr<Autoplayer> autoplayer_;
  std::FILE* dayLines_ = std::tmpfile();  // the autoplayer's, read at the end
  Clock::time_point start_ = Clock::now();
  int days_ = 0;  // finished by autoplayers before the current one
  int lastFinished_ = 0;
  bool switched_ = false;
  long warnings_ = 0;
  std::string firstWarning_;
};

bool ParseArgs(int argc, char** argv, SoakOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--days" && value)
      o.days = std::atoi(argv[++i]);
    else if (a == "--seed" && value)
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--save-dir" && value)
      o.saveDir = argv[++i];
    else
      return false;
  }
  return o.days > 0;
}

}  // namespace
}  // namespace sg

int main(int argc, char** argv) {
  sg::SoakOptions options;
  if (!sg::ParseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: soak_career [--days N] [--seed S] [--save-dir DIR]\n");
    return 2;
  }
  std::string made;
  if (options.saveDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "seagull-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    options.saveDir = made = pattern;
  }
  // NOTE: the world is not torn down at the end, as the game does not (App::Quit): what is still held then
  // is what a heap profiler reports as left over, by where it was allocated.
  auto* soak = new sg::Soak(options);
  const int code = soak->Run();
  if (!made.empty()) std::filesystem::remove_all(made);
  std::fflush(nullptr);
  std::_Exit(code);
}
