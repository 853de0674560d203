// The game as a whole process, started as a script starts it: how much faster than real time the
// autoplayer plays day one from a fresh save folder, and where a process's time goes, read from the
// game's --timings line (app/RunTimings.h). Every process inherits this program's CPUs (run it under
// taskset to pin both).
//
// Counters, in milliseconds unless named otherwise, each the median over the processes run:
//   loader       from starting the process to the engine's static initialisation (exec, mapping,
//                relocation, the system libraries' initialisers)
//   static_init  the static initialisers of the engine and the game (component registrations)
//   scene_load   main up to the first scene loaded (services opened, "Boot" built)
//   first_frame  the first frame (Boot opens the location at its end)
//   play         the frames after the first
//   end          from the last frame until the process has been reaped (final commit, closing, exit)
//   peak_rss_mb  the process's peak resident size, MiB (the kernel's ru_maxrss)
//   minor_faults page faults served without I/O (first touches of fresh memory, mostly)
// and for day one, times_real_time (simulated seconds / the process's wall seconds) of the best process
// and of the median one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::time_point t) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

// What one process of the game reported, with the moments this side saw it start and end.
struct GameProcess {
  bool ok = false;
  std::string error;
  double started = 0.0, reaped = 0.0;     // steady clock, ns
  std::map<std::string, double> timings;  // the --timings line's fields
  double peakRssMb = 0.0, minorFaults = 0.0;

  double Wall() const { return (reaped - started) / 1e9; }
  double Ms(const std::string& from, const std::string& to) const { return (At(to) - At(from)) / 1e6; }
  double At(const std::string& name) const {
    if (name == "started") return started;
    if (name == "reaped") return reaped;
    auto it = timings.find(name);
    return it == timings.end() ? 0.0 : it->second;
  }
};

std::map<std::string, double> ParseTimings(const std::string& output) {
  std::map<std::string, double> fields;
  const size_t at = output.find("seagull: timings ");
  if (at == std::string::npos) return fields;
  std::istringstream line(output.substr(at + 17, output.find('\n', at) - at - 17));
  for (std::string field; line >> field;)
    if (const size_t eq = field.find('='); eq != std::string::npos)
      fields[field.substr(0, eq)] = std::strtod(field.c_str() + eq + 1, nullptr);
  return fields;
}

// Runs build/bin/seagull with `args` and --timings on a fresh save folder; stdout is thrown away.
GameProcess RunGame(std::vector<std::string> args) {
  GameProcess run;
  char folder[] = "/tmp/seagull_bench_XXXXXX";
  if (!mkdtemp(folder)) return run;
  for (const char* a :
       {"--save-dir", static_cast<const char*>(folder), "--date-url", "http://127.0.0.1:9/date", "--timings"})
    args.emplace_back(a);
  const std::string program = std::string(SEAGULL_BIN_DIR) + "/seagull";
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int errPipe[2];
  if (pipe(errPipe) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  pid_t pid = 0;
  run.started = Nanoseconds(Clock::now());
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  close(errPipe[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(errPipe[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(n));
  int status = 0;
  rusage usage{};
  if (spawned == 0) wait4(pid, &status, 0, &usage);
  run.reaped = Nanoseconds(Clock::now());
  run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.minorFaults = static_cast<double>(usage.ru_minflt);
  close(errPipe[0]);
  posix_spawn_file_actions_destroy(&actions);
  std::filesystem::remove_all(folder);

  run.timings = ParseTimings(output);
  run.ok = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.timings.count("end");
  if (!run.ok) run.error = "the game failed: " + output;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Runs one process per iteration, timed as the process's wall time, and reports the split's medians.
std::vector<GameProcess> RunProcesses(benchmark::State& state, const std::vector<std::string>& args) {
  std::vector<GameProcess> runs;
  for (auto _ : state) {
    GameProcess run = RunGame(args);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    state.SetIterationTime(run.Wall());
    runs.push_back(std::move(run));
  }
  const std::pair<const char*, std::pair<const char*, const char*>> phases[] = {
      {"loader", {"started", "static_init"}},  {"static_init", {"static_init", "main"}},
      {"scene_load", {"main", "loaded"}},      {"first_frame", {"loaded", "first_frame"}},
      {"play", {"first_frame", "last_frame"}}, {"end", {"last_frame", "reaped"}},
  };
  for (const auto& [name, span] : phases) {
    std::vector<double> ms;
    for (const GameProcess& r : runs) ms.push_back(r.Ms(span.first, span.second));
    state.counters[name] = Median(ms);
  }
  std::vector<double> rss, faults;
  for (const GameProcess& r : runs) {
    rss.push_back(r.peakRssMb);
    faults.push_back(r.minorFaults);
  }
  state.counters["peak_rss_mb"] = Median(rss);
  state.counters["minor_faults"] = Median(faults);
  return runs;
}

void BM_DayOneProcess(benchmark::State& state) {
  const std::vector<GameProcess> runs = RunProcesses(state, {"--headless", "--autoplay", "--days", "1", "--seed", "1"});
  std::vector<double> speed;
  for (const GameProcess& r : runs) speed.push_back(r.At("simulated_s") / r.Wall());
  if (speed.empty()) return;
  state.counters["simulated_s"] = runs.front().At("simulated_s");
  state.counters["times_real_time"] = *std::max_element(speed.begin(), speed.end());
  state.counters["times_real_time_median"] = Median(speed);
}
BENCHMARK(BM_DayOneProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A process that loads the game and runs one frame: start-up and the end on their own.
void BM_OneFrameProcess(benchmark::State& state) {
  RunProcesses(state, {"--headless", "--frames", "1", "--seed", "1"});
}
BENCHMARK(BM_OneFrameProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();
