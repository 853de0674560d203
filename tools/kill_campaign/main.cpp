// kill_campaign: kills the built game at random moments of its autoplayed career and checks that nothing
// won is lost. Each campaign starts a fresh save folder and, until the store's day reaches --until-day,
// starts `seagull --headless --autoplay --days K --seed S --save-dir DIR` (K random in 1..5, never past
// --until-day, so some runs end by themselves, a week's last day among them), kills it with SIGKILL after a
// random delay, and reads the store and analytics.jsonl as the kill left them. The store must hold exactly what the won
// days (the "DayCompleted" events) earn (CareerLedger), and each won day must be logged once.
//
//   build/bin/kill_campaign [--game build/bin/seagull] [--campaigns 4] [--until-day 18] [--max-delay 0.25]
//                           [--seed 1] [--keep]
//
// Prints one line per kill that found a fault, a summary per campaign and the totals; exit 1 when any kill
// lost or doubled something, 2 on bad arguments or a game that cannot be started.
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tools/kill_campaign/CareerLedger.h"

namespace fs = std::filesystem;
using sg::tools::CareerLedger;

namespace {

struct Options {
  std::string game;
  int campaigns = 4;
  int untilDay = 18;
  double maxDelay = 0.25;
  unsigned seed = 1;
  bool keep = false;
};

struct Totals {
  int runs = 0, kills = 0, endedAlone = 0, faults = 0;
  int owedAtKill = 0, inInterlude = 0;  // runs that left a week bonus not yet paid
};

std::map<std::string, long long> ReadStore(const fs::path& db) {
  std::map<std::string, long long> values;
  sqlite3* handle = nullptr;
  // NOTE: opened for writing, as the game does: a read-only open would not read the write-ahead log a
  // killed run leaves.
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT key, value FROM save", -1, &query, nullptr) == SQLITE_OK) {
      while (sqlite3_step(query) == SQLITE_ROW)
        values[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] = sqlite3_column_int64(query, 1);
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(handle);
  return values;
}

// Per day: how often the analytics log says it was won ("DayCompleted") and completed (progression
// Complete with "Day N" first). A line a kill cut short is skipped.
struct WinLog {
  std::map<int, int> completed, progressions;
};

WinLog ReadWins(const fs::path& log) {
  WinLog wins;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) continue;
    if (event.value("name", "") == "DayCompleted" && event.contains("value"))
      ++wins.completed[event["value"].get<int>()];
    if (event.value("status", "") == "Complete" && event.contains("names") && event["names"].size() == 3) {
      const std::string first = event["names"][0].get<std::string>();
      if (first.rfind("Day ", 0) == 0) ++wins.progressions[std::stoi(first.substr(4))];
    }
  }
  return wins;
}

std::string CheckLog(const std::map<int, int>& counts, int wonDays, const std::string& what) {
  std::string out;
  for (const auto& [day, n] : counts)
    if (day > wonDays || n != 1)
      out += what + " of day " + std::to_string(day) + " logged " + std::to_string(n) + " times (" +
             std::to_string(wonDays) + " days won in the store)\n";
  for (int day = 1; day <= wonDays; ++day)
    if (!counts.count(day)) out += what + " of day " + std::to_string(day) + " never logged\n";
  return out;
}

std::string LastLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

pid_t StartGame(const Options& o, const fs::path& dir, int days, unsigned seed) {
  // NOTE: what is still buffered would be written again by the child's freopen.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const std::string out = (dir.parent_path() / (dir.filename().string() + ".out")).string();
  std::freopen(out.c_str(), "a", stdout);
  std::freopen("/dev/null", "w", stderr);
  const std::string d = std::to_string(days), s = std::to_string(seed), save = dir.string();
  execl(o.game.c_str(), o.game.c_str(), "--headless", "--autoplay", "--mute", "--days", d.c_str(), "--seed", s.c_str(),
        "--save-dir", save.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Waits up to `seconds` for the game to end by itself; kills it with SIGKILL otherwise. True when killed.
bool KillAfter(pid_t pid, double seconds, int& status) {
  const timespec step{0, 5'000'000};
  for (double waited = 0.0; waited < seconds; waited += 0.005) {
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    nanosleep(&step, nullptr);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return true;
}

// One kill (or run's end) checked: the lines of what was lost or doubled, empty when nothing was.
std::string CheckAfter(const fs::path& dir, Totals& totals, const fs::path& out) {
  const auto store = ReadStore(dir / "save.db");
  const WinLog wins = ReadWins(dir / "analytics.jsonl");
  if (!store.count("level")) return wins.completed.empty() ? "" : "a day was logged won, but the store has no career\n";
  const int wonDays = static_cast<int>(store.at("day")) - 1;
  if (store.count("weekBonusOwed") && store.at("weekBonusOwed") > 0) {
    ++totals.owedAtKill;
    // The autoplayer prints a week's last day as the interlude opens.
    const std::string last = LastLine(out);
    totals.inInterlude += last.rfind("day " + std::to_string(wonDays) + " ", 0) == 0;
  }
  return CareerLedger::AfterWins(wonDays).Compare(store) + CheckLog(wins.completed, wonDays, "DayCompleted") +
         CheckLog(wins.progressions, wonDays, "Complete");
}

void Campaign(const Options& o, int number, std::mt19937& random, Totals& totals) {
  char pattern[] = "/tmp/kill-campaign-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
  std::uniform_real_distribution<double> delay(0.0, o.maxDelay);
  std::uniform_int_distribution<int> days(1, 5);
  int runs = 0, kills = 0, faults = 0, day = 1;
  while (day < o.untilDay) {
    int status = 0;
    const pid_t pid = StartGame(o, dir, std::min(days(random), o.untilDay - day), random());
    if (pid < 0) {
      std::fprintf(stderr, "kill_campaign: cannot start %s\n", o.game.c_str());
      std::exit(2);
    }
    ++runs;
    const bool killed = KillAfter(pid, delay(random), status);
    kills += killed;
    if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      std::fprintf(stderr, "kill_campaign: the game stopped with status %d in %s\n", status, dir.c_str());
      std::exit(2);
    }
    totals.endedAlone += !killed;
    const std::string lost = CheckAfter(dir, totals, out);
    if (!lost.empty()) {
      ++faults;
      std::printf("campaign %d run %d (%s):\n%s", number, runs, killed ? "killed" : "ended", lost.c_str());
    }
    const auto store = ReadStore(dir / "save.db");
    if (store.count("day")) day = static_cast<int>(store.at("day"));
  }
  std::printf("campaign %d: %d runs, %d killed, day %d reached, %d with something lost or doubled%s%s\n", number, runs,
              kills, day, faults, o.keep ? ", kept in " : "", o.keep ? dir.c_str() : "");
  std::fflush(stdout);
  totals.runs += runs;
  totals.kills += kills;
  totals.faults += faults;
  if (!o.keep) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::remove(out, ignored);
  }
}

bool Parse(int argc, char** argv, Options& o) {
  o.game = (fs::path(argv[0]).parent_path() / "seagull").string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--keep")
      o.keep = true;
    else if (a == "--game" && more)
      o.game = argv[++i];
    else if (a == "--campaigns" && more)
      o.campaigns = std::atoi(argv[++i]);
    else if (a == "--until-day" && more)
      o.untilDay = std::atoi(argv[++i]);
    else if (a == "--max-delay" && more)
      o.maxDelay = std::atof(argv[++i]);
    else if (a == "--seed" && more)
      o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else
      return false;
  }
  return o.campaigns > 0 && o.untilDay > 1 && o.maxDelay > 0.0 && access(o.game.c_str(), X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: kill_campaign [--game SEAGULL] [--campaigns N] [--until-day D] [--max-delay SECONDS] "
                 "[--seed S] [--keep]\n");
    return 2;
  }
  std::mt19937 random(o.seed);
  Totals totals;
  for (int c = 1; c <= o.campaigns; ++c) Campaign(o, c, random, totals);
  std::printf(
      "%d runs, %d killed with SIGKILL (%d ended by themselves); %d left a week bonus not yet paid "
      "(%d of them in the night interlude, the others on the win screen or the week page); after %d runs "
      "the store had lost or doubled something\n",
      totals.runs, totals.kills, totals.endedAlone, totals.owedAtKill, totals.inInterlude, totals.faults);
  return totals.faults == 0 ? 0 : 1;
}
